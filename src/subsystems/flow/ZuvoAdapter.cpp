/*
 * Names each event after the level number held at the moment of the call and sends it with score
 * 0; with no Analytics instance, CurrentLevel is not even read.
 */
#include "subsystems/flow/ZuvoAdapter.h"

#include <cstdio>
#include <cstdlib>

#include "subsystems/flow/Analytics.h"

namespace Korvane {

std::string ZuvoAdapter::ProgressionName(int level) {
    char digits[16];
    // Widened first, because the absolute value of INT_MIN does not fit in an int.
    std::snprintf(digits, sizeof digits, "%03lld", std::llabs(static_cast<long long>(level)));
    return std::string(prefix) + (level < 0 ? "-" : "") + digits;
}

void ZuvoAdapter::Zuvo_LevelStart() {
    if (Analytics* sdk = Analytics::Instance())
        sdk->TrackProgressionEvent(ProgressionStatus::Start, GetLevelProgressionString(), 0);
}

void ZuvoAdapter::Zuvo_LevelComplete() {
    if (Analytics* sdk = Analytics::Instance())
        sdk->TrackProgressionEvent(ProgressionStatus::Complete, GetLevelProgressionString(), 0);
}

void ZuvoAdapter::Zuvo_LevelFail() {
    if (Analytics* sdk = Analytics::Instance())
        sdk->TrackProgressionEvent(ProgressionStatus::Fail, GetLevelProgressionString(), 0);
}

}  // namespace Korvane
