/*
 * Picks the folder and the file name for a screenshot. The choosing functions ask the disk only
 * through the PathQuestion they are given, so they can run on made-up answers.
 * ThisMachinesPictureFolders gathers the real folders that ChooseScreenshotFolder ranks, and
 * NextScreenshotPath then finds a free name in the chosen one.
 */
#include "engine/app/ScreenshotFiles.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace fs = std::filesystem;

namespace {

// xdg-user-dir's one line of answer; empty when the program is missing or says nothing.
fs::path AskXdgUserDir() {
    // A missing program only makes the shell complain to /dev/null, so the answer reads as empty.
    FILE* answer = ::popen("xdg-user-dir PICTURES 2>/dev/null", "r");
    if (!answer) return {};
    std::string line;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, answer)) line += chunk;
    ::pclose(answer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    auto bare = [](const fs::path& p) {
        // Normalising turns "/home/me/." into "/home/me/", so the slash must go before it equals
        // "/home/me"; a lone "/" stays. Links are not followed.
        std::string text = p.lexically_normal().string();
        while (text.size() > 1 && text.back() == '/') text.pop_back();
        return text;
    };
    return bare(a) == bare(b);
}

}  // namespace

fs::path ChooseScreenshotFolder(const PictureFolders& folders, const PathQuestion& isFolder) {
    const bool xdgIsHome = !folders.home.empty() && SameFolder(folders.xdgPictures, folders.home);
    if (!folders.xdgPictures.empty() && !xdgIsHome && isFolder(folders.xdgPictures)) return folders.xdgPictures;
    if (!folders.home.empty() && isFolder(folders.home / "Pictures")) return folders.home / "Pictures";
    // Returned without asking isFolder, since this folder may not exist yet.
    if (!folders.dataFolder.empty()) return folders.dataFolder / "screenshots";
    return ".";
}

std::string ScreenshotFileName(const std::tm& when, int copy) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &when);
    std::string name = "tileleap-";
    name += stamp;
    if (copy >= 2) {
        name += '-';
        name += std::to_string(copy);
    }
    name += ".png";
    return name;
}

fs::path NextScreenshotPath(const fs::path& folder, const std::tm& when, const PathQuestion& taken) {
    // A bound only against a disk that answers yes to everything: a person does not press F12 this often.
    constexpr int kMostCopies = 10000;
    fs::path path = folder / ScreenshotFileName(when);
    // With the plain name and "-2" taken, the loop stops at "-3".
    for (int copy = 2; copy <= kMostCopies && taken(path); ++copy) path = folder / ScreenshotFileName(when, copy);
    return path;
}

PictureFolders ThisMachinesPictureFolders(fs::path dataFolder) {
    PictureFolders folders;
    if (const char* home = std::getenv("HOME"); home && *home) folders.home = home;
    folders.xdgPictures = AskXdgUserDir();
    folders.dataFolder = std::move(dataFolder);
    return folders;
}

}  // namespace engine
