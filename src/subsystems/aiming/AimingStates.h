#pragma once
// The steps of one charge, shared by the player's and the opponents' aiming.
#include <cstdint>

enum class AimingStates : int32_t { StartCharge = 0, Aiming = 1, EndCharge = 2, Waiting = 3 };
