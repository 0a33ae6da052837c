#pragma once
// The game's key-value store of integers, kept as settings.json in the game's data folder.
//
// Every change is written through at once: a temp file in the same folder is flushed to disk and
// renamed over settings.json, so a crash or a kill leaves the old file or the new one, never a mix.
// Bad data never stops the game:
// - a file that was read and cannot be used at all (not JSON, not an object, over 1 MiB) is renamed
//   aside to settings.json.corrupt-<unix time>[-n], one warning names it and the reason, and the
//   store starts empty;
// - an object where only some values are unusable (not 32-bit integers, too large for a double,
//   ill-formed UTF-8 in the key or the value) keeps its good keys; one warning names the bad keys,
//   a copy of the original bytes is kept aside under the same kind of name, and the cleaned store
//   is written back;
// - a file that cannot be read (permission, I/O error) or is not a regular file (a FIFO, a device,
//   a folder) is left untouched: one error, and the store carries on in memory on defaults;
// - a folder that cannot be written gives one error naming it, and the store carries on in memory.
// A settings.json that is a symbolic link stays one: saves go to the file it names.
// Keys are only ever JSON keys inside the one file; they never name files. A key that is not valid
// UTF-8 cannot be written as JSON: it works for the run but is not saved (one warning per key).
// One process writes a folder at a time: the store locks its folder (see FolderLock), and a second
// game on the same folder reads the settings, keeps its changes in memory and says so once.
// The store is used from the main thread.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "engine/settings/FolderLock.h"
#include "engine/settings/SettingsFile.h"

namespace engine {

class Settings {
public:
    static constexpr std::string_view kFileName = "settings.json";
    static constexpr std::string_view kTempFileName = "settings.json.tmp";
    // Environment variable naming the data folder; it wins over the platform's folder.
    static constexpr const char* kDataDirVariable = "TILELEAP_DATA_DIR";

    // A store in memory only: nothing is read or saved.
    Settings() = default;
    // A store kept in `folder` (created with its parents when missing).
    explicit Settings(std::filesystem::path folder);
    // Move-only: two copies writing one folder would undo each other's changes.
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;
    Settings(Settings&&) = default;
    Settings& operator=(Settings&&) = default;

    // The game's store: in $TILELEAP_DATA_DIR when set and not empty, else in SDL's pref path for
    // ("Korvane", "Tileleap"); in memory only (one warning) when there is neither.
    static Settings Open();

    // The process-wide store the game uses; opened with Open() on first use.
    static Settings& Get();
    // Makes `settings` the process-wide store (tests point it at a temp folder).
    static Settings& Install(Settings settings);
    // Drops the process-wide store; the next Get() opens it again.
    static void Uninstall();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the whole store now (changes are already written as they happen).
    void Save();

    // False when the store lives in memory only (no folder, or the folder cannot be written).
    bool saving() const { return saving_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path filePath() const { return folder_ / kFileName; }
    const SettingsValues& values() const { return values_; }

private:
    void Load();
    // Reads the good keys and leaves the file, whatever it holds, to the game that holds the folder.
    void LoadWithoutTouching();
    void KeepUnusableFileAside(const std::string& reason);
    void KeepCopyAside(const std::string& bytes, const std::string& reason);
    void WriteFile();
    void StopSaving(const std::string& message);
    void FollowLinkedFile();

    std::filesystem::path folder_;
    FolderLock lock_;
    std::filesystem::path writeTarget_;  // the file a linked settings.json names; empty when it is no link
    SettingsValues values_;
    std::set<std::string, std::less<>> unsavableKeysReported_;
    bool saving_ = false;
};

}  // namespace engine
