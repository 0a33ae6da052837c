#pragma once
// Where F12's pictures go and what they are called.
//
// The folder: the player's pictures folder (XDG_PICTURES_DIR, as xdg-user-dir tells it) when it exists, else
// $HOME/Pictures when it exists, else screenshots/ in the game's data folder (the caller makes it), else the working
// folder when the game has no data folder. xdg-user-dir answers $HOME itself when no pictures folder is set up:
// that counts as none, so that pictures do not land loose in the home folder.
// The name: the local date and time of the press, tileleap-2026-12-25-10-15-30.png; a second picture within the same
// second is tileleap-2026-12-25-10-15-30-2.png, then -3, and so on.
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

struct PictureFolders {
    std::filesystem::path xdgPictures;  // xdg-user-dir's answer for PICTURES; empty when there is none
    std::filesystem::path home;         // $HOME; empty when unset
    std::filesystem::path dataFolder;   // the game's data folder; empty when it has none
};

// Says whether a path is there (as a folder, or as a file): the one question the choices below ask of the disk.
using PathQuestion = std::function<bool(const std::filesystem::path&)>;

std::filesystem::path ChooseScreenshotFolder(const PictureFolders& folders, const PathQuestion& isFolder);
// "tileleap-YYYY-MM-DD-hh-mm-ss.png" for the first copy, "...-ss-N.png" for copy N from 2 on.
std::string ScreenshotFileName(const std::tm& when, int copy = 1);
// The first name for `when` in `folder` that is not `taken` yet.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder, const std::tm& when,
                                         const PathQuestion& taken);

// This machine's answers: xdg-user-dir's (when the program is installed), $HOME, and the given data folder.
PictureFolders ThisMachinesPictureFolders(std::filesystem::path dataFolder);

}  // namespace engine
