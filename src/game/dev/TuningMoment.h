#pragma once
// When a tuned value changed in a running game takes effect, as the tuning panel tells the designer.
#include <string_view>

enum class TuningMoment {
    Now,        // the running components have it at once
    NextLeap,   // read at each launch (or landing): from the next leap on
    NextLevel,  // built into the racers or the dressing of a level: from the next level load
    NextStart,  // built into the scene once: saved to tuning.json, it holds from the next start of the game
};

// The panel's word for it: "now", "next leap", "next level", "restart".
std::string_view TuningMomentName(TuningMoment moment);
// The moment of a tuning file key by its path ("aiming/aimingSpeed_per_screen").
TuningMoment TuningMomentOf(std::string_view path);
