/*
 * Ties each switch variable to one settings key: Awake loads the stored value, then a listener
 * writes later changes back.
 */
#include "subsystems/ui/AccessibilitySwitches.h"

#include "engine/log/Log.h"
#include "engine/settings/Settings.h"

namespace Korvane::Managers {

bool AccessibilitySwitches::ReadSwitch(const char* key) {
    const engine::Settings& settings = engine::Settings::Get();
    return SwitchFromStored(settings.GetInt(key, 0), settings.filePath().string(), key);
}

bool AccessibilitySwitches::SwitchFromStored(int stored, const std::string& file, const char* key) {
    if (stored == 0 || stored == 1) return stored == 1;
    engine::Log::Warning("settings: '{}': \"{}\" holds {}, not 0 (off) or 1 (on); the switch starts off", file, key,
                         stored);
    return false;
}

void AccessibilitySwitches::Awake() {
    Follow(colourBlindTiles, kColourBlindKey);
    Follow(reducedMotion, kReducedMotionKey);
    Follow(largeText, kLargeTextKey);
}

void AccessibilitySwitches::Follow(BoolVariable* variable, const char* key) {
    if (!variable) return;
    // Set before the listener is added, so loading does not itself write: a stored 7 reads as off
    // and stays 7 until a change.
    variable->SetValue(ReadSwitch(key));
    // The lambda keeps only the pointer, so key must outlive it, as the static constants do.
    variable->AddListener(this, [key](const bool& on) { engine::Settings::Get().SetInt(key, on ? 1 : 0); });
}

}  // namespace Korvane::Managers
