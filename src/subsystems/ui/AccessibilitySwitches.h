#pragma once
// The player's three accessibility switches and their stored values, kept in the settings store beside the sound
// and vibration switches: colour-blind-safe tiles ("colourBlindON"), reduced motion ("reducedMotionON") and larger
// interface text ("largeTextON"). Each is off unless the store holds 1 for it; any other stored number is not a
// switch's value, so it reads as off and one warning names the settings file and the key.
//
// The values are read in Awake (scene data sets the fields on an inactive object and then activates it); from then
// on each change is written to the store at once, so that a switch turned while the panel is open survives the game
// being closed before the panel is.
#include <array>
#include <string>

#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"

namespace Korvane::Managers {

class AccessibilitySwitches : public engine::Component {
public:
    static constexpr const char* kColourBlindKey = "colourBlindON";
    static constexpr const char* kReducedMotionKey = "reducedMotionON";
    static constexpr const char* kLargeTextKey = "largeTextON";
    static constexpr std::array<const char*, 3> kKeys{kColourBlindKey, kReducedMotionKey, kLargeTextKey};

    BoolVariable* colourBlindTiles = nullptr;
    BoolVariable* reducedMotion = nullptr;
    BoolVariable* largeText = nullptr;

    void Awake() override;

    // The stored value of `key` in the game's store: 1 is on; missing, 0 and (with a warning) anything else are off.
    static bool ReadSwitch(const char* key);
    // What `stored`, read for `key` from `file`, means: 1 on, 0 off, any other number off with one warning.
    static bool SwitchFromStored(int stored, const std::string& file, const char* key);

private:
    void Follow(BoolVariable* variable, const char* key);
};

}  // namespace Korvane::Managers
