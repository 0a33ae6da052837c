#include "game/ValidateCommand.h"

#include <filesystem>
#include <ostream>

#include "game/level/JsonText.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelList.h"
#include "game/tuning/TuningFile.h"

namespace {

std::vector<std::string> ErrorsOf(const std::string& file) {
    if (IsTuningFileName(file)) return LoadTuningFile(file).errors;
    // The level list sits beside the levels (a glob over the folder names it too) and is checked as a list.
    if (std::filesystem::path(file).filename() == kLevelListFileName) return CheckLevelListFile(file);
    return LoadLevelFile(file).errors;
}

}  // namespace

int RunValidateCommand(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    if (files.empty()) {
        err << "usage: tileleap validate FILE...\n";
        return 2;
    }
    bool allValid = true;
    for (const std::string& file : files) {
        const std::vector<std::string> errors = ErrorsOf(file);
        for (const std::string& line : errors) err << line << '\n';
        if (errors.empty()) out << PrintableText(file) << ": ok\n";
        allValid = allValid && errors.empty();
    }
    return allValid ? 0 : 1;
}
