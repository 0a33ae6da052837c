#pragma once
// `tileleap validate FILE...`: checks level files, and the tuning file (a file named tuning.json), with the game's
// own loaders.
#include <iosfwd>
#include <string>
#include <vector>

// Prints "FILE: ok" for each valid file on `out` and every error line on `err`. Returns 0 when every file is valid,
// 1 otherwise, 2 when no file is given.
int RunValidateCommand(const std::vector<std::string>& files, std::ostream& out, std::ostream& err);
