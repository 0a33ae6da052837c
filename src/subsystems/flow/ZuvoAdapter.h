#pragma once
// Reports the start, completion and failure of each level to the publisher's analytics, when it is present.
#include <string>

#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"

namespace Korvane {

class ZuvoAdapter : public engine::Component {
public:
    IntVariable* CurrentLevel = nullptr;  // required whenever analytics is on
    static constexpr const char* prefix = "Level ";

    void Zuvo_LevelStart();
    void Zuvo_LevelComplete();
    void Zuvo_LevelFail();

    // "Level " and the number with at least three digits: 7 -> "Level 007", -7 -> "Level -007".
    static std::string ProgressionName(int level);

private:
    std::string GetLevelProgressionString() const { return ProgressionName(CurrentLevel->Value()); }
};

}  // namespace Korvane
