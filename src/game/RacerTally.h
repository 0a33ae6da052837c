#pragma once
// What one racer did in a race, as the simulator counts it: its launches, the traps that caught it, where it
// finished and whether it fell off the track. The balance report reads these from every race's JSON.
#include <string>

struct RacerTally {
    std::string racer;     // "player", "opponent 1", ... (RaceWatch's names)
    int jumps = 0;         // launches
    int trapCatches = 0;   // times a trap closed on it
    int finishPlace = 0;   // 1 for the first into the finish, 2 for the next...; 0 when it did not get there
    bool fell = false;     // it fell off the track
};
