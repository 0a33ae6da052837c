#pragma once
// A --screenshot picture keeps its settings in memory and never reads the player's progress; only the accessibility
// switches may be set for it, so that the colour-blind tiles, reduced motion and larger text can be pictured: when
// TILELEAP_DATA_DIR names a folder, those three keys are copied from its settings.json into the picture's store.
// The file is only read (never written, moved aside or locked); a missing file or key leaves a switch off.
namespace engine {
class Settings;
}  // namespace engine

void CopyPictureSwitches(engine::Settings& into);
