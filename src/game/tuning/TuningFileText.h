#pragma once
// The tuning record written as the tuning file (Tuning.h): every key of TuningFields.cpp in its order, two-space
// indents, vectors on one line, numbers in their shortest form (0.3, not 0.30000001192092896), so that the loader
// reads back the same record and the built-in tuning comes out as the shipped file, byte for byte.
#include <string>

#include "game/tuning/Tuning.h"

std::string TuningFileText(const Tuning& tuning);
