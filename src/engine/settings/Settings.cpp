/*
 * Keeps integers in a map and mirrors it to disk after each change. The constructor prepares the
 * folder, takes its lock and loads the file; from then on the setters and deleters alter values_
 * and call WriteFile, which serializes the whole map. The saving_ flag gates that write: the first
 * failure clears it through StopSaving, and the store carries on in memory. Get opens the one
 * process-wide store on first use, while Install and Uninstall swap or drop it.
 */
#include "engine/settings/Settings.h"

#include <SDL.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/settings/DurableFile.h"
#include "engine/settings/FolderLock.h"

namespace engine {

namespace {

// Bounds the search for a free name within one second: the plain name, then suffixes -1 to -999.
constexpr int kMaximumAsideAttempts = 1000;
// settings.json holds a handful of keys; anything near this size is not the game's file.
constexpr size_t kMaxSettingsFileBytes = 1u << 20;

std::optional<Settings>& Instance() {
    static std::optional<Settings> instance;
    return instance;
}

// settings.json.corrupt-<unix time>, then -1, -2, ... for names already taken.
std::filesystem::path AsideName(const std::filesystem::path& file, long long unixTime, int attempt) {
    std::string name = file.filename().string() + ".corrupt-" + std::to_string(unixTime);
    if (attempt > 0) {
        name += '-';
        name += std::to_string(attempt);
    }
    return file.parent_path() / name;
}

long long UnixTimeNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Settings::Settings(std::filesystem::path folder) : folder_(std::move(folder)), saving_(true) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec || !std::filesystem::is_directory(folder_, ec)) {
        StopSaving("settings: cannot use the folder '" + folder_.string() + "' (" +
                   (ec ? ec.message() : std::string("not a folder")) +
                   "); settings are kept in memory and not saved this run");
        return;
    }
    // The lock comes before anything in the folder is removed or renamed: while another game holds
    // it, the temp file may be that game's write in progress.
    lock_ = FolderLock(folder_);
    if (lock_.heldElsewhere()) {
        // Two games saving one folder would undo each other's progress; this one reads it and plays on.
        saving_ = false;
        Log::Warning("settings: {}; this game reads its settings but keeps its changes in memory and does not "
                     "save them",
                     lock_.error());
        LoadWithoutTouching();
        return;
    }
    // A temp file only outlives its write when the writer was killed; it holds nothing of value.
    std::filesystem::remove(folder_ / kTempFileName, ec);
    Load();
    FollowLinkedFile();
}

void Settings::FollowLinkedFile() {
    std::error_code ec;
    const std::filesystem::path file = filePath();
    if (!std::filesystem::is_symlink(file, ec)) return;
    // A linked settings file stays linked: saves go to the file it names, through a temp file beside it.
    const std::filesystem::path target = std::filesystem::weakly_canonical(file, ec);
    if (ec || target.empty()) return;
    writeTarget_ = target;
    Log::Info("settings: '{}' is a link; saving to '{}'", file.string(), target.string());
}

Settings Settings::Open() {
    const char* override = std::getenv(kDataDirVariable);
    // An empty variable counts as unset and falls through to the platform's folder.
    if (override != nullptr && *override != '\0') return Settings(std::filesystem::path(override));
    // An empty XDG_DATA_HOME means unset; SDL would put the folder at the root of the file system.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '\0') ::unsetenv("XDG_DATA_HOME");
    char* prefPath = SDL_GetPrefPath("Korvane", "Tileleap");
    if (prefPath == nullptr) {
        Log::Warning("settings: no data folder ({} is not set and the platform gave none: {}); "
                     "settings are kept in memory and not saved",
                     kDataDirVariable, SDL_GetError());
        return Settings();
    }
    std::filesystem::path folder(prefPath);
    SDL_free(prefPath);
    return Settings(std::move(folder));
}

Settings& Settings::Get() {
    std::optional<Settings>& instance = Instance();
    if (!instance) instance.emplace(Open());
    return *instance;
}

Settings& Settings::Install(Settings settings) {
    std::optional<Settings>& instance = Instance();
    // The old store's lock goes when the new one is moved in. If both hold one folder and nothing
    // else does, its user count falls from 2 to 1, so the folder stays locked throughout.
    instance = std::move(settings);
    return *instance;
}

// Destroying the store releases its folder lock, and references obtained from Get or Install no
// longer point at a live store.
void Settings::Uninstall() { Instance().reset(); }

int Settings::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

bool Settings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Settings::SetInt(std::string_view key, int value) {
    auto found = values_.find(key);
    // Setting the value a key already has costs no disk write; a first set to 0 still stores the
    // key, so HasKey turns true.
    if (found != values_.end() && found->second == value) return;  // nothing new to write
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), value).first;
    } else {
        found->second = value;
    }
    // The insert reports true only the first time, so a key set every frame warns once. With
    // saving off the test stops early and the key is not noted.
    if (saving_ && !IsValidUtf8(key) && unsavableKeysReported_.insert(std::string(key)).second) {
        Log::Warning("settings: the key {} is not valid UTF-8; it is kept for this run but not saved",
                     QuoteKey(key));
    }
    WriteFile();
}

void Settings::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    WriteFile();
}

void Settings::DeleteAll() {
    values_.clear();
    WriteFile();
}

// Does nothing once saving has stopped; it does not try the disk again.
void Settings::Save() { WriteFile(); }

void Settings::Load() {
    const std::filesystem::path file = filePath();
    const durable::ReadResult read = durable::ReadWholeFile(file, kMaxSettingsFileBytes);
    switch (read.status) {
        // A first run has no file: the store starts empty and the first change creates it.
        case durable::ReadResult::Status::Missing: return;
        case durable::ReadResult::Status::Failed:
        case durable::ReadResult::Status::NotRegular:
            // Not known to be bad, only out of reach: keep it as it is and save nothing over it.
            StopSaving("settings: " + read.error + "; the game runs on defaults, kept in memory, and leaves the "
                       "file as it is");
            return;
        case durable::ReadResult::Status::TooLarge:
            // Renaming needs none of the content, so the file is kept whole although nothing was
            // read from it.
            KeepUnusableFileAside("is larger than " + std::to_string(kMaxSettingsFileBytes) + " bytes");
            return;
        case durable::ReadResult::Status::Read: break;
    }
    ParsedSettings parsed = ParseSettings(read.bytes);
    switch (parsed.outcome) {
        case ParsedSettings::Outcome::Good:
            values_ = std::move(parsed.values);
            return;
        case ParsedSettings::Outcome::Unusable:
            KeepUnusableFileAside(parsed.reason);
            return;
        case ParsedSettings::Outcome::SomeValuesBad:
            // values_ must be filled first, since KeepCopyAside ends by writing it out.
            values_ = std::move(parsed.values);
            KeepCopyAside(read.bytes, parsed.reason);
            return;
    }
}

void Settings::LoadWithoutTouching() {
    const durable::ReadResult read = durable::ReadWholeFile(filePath(), kMaxSettingsFileBytes);
    if (read.status != durable::ReadResult::Status::Read) return;
    // The outcome is not looked at: an unusable text gives no values, and a partly bad one gives
    // its good keys. No copy is kept aside, because the folder belongs to the other game.
    ParsedSettings parsed = ParseSettings(read.bytes);
    values_ = std::move(parsed.values);
}

void Settings::KeepUnusableFileAside(const std::string& reason) {
    const std::filesystem::path file = filePath();
    const long long now = UnixTimeNow();
    std::string failure = "no free name";
    for (int attempt = 0; attempt < kMaximumAsideAttempts; ++attempt) {
        const std::filesystem::path aside = AsideName(file, now, attempt);
        const durable::FileResult moved = durable::RenameWithoutReplacing(file, aside);
        // Saving stays on: the name settings.json is free now, and the next change writes a new
        // file there.
        if (moved.ok) {
            Log::Warning("settings: '{}' {}; kept it as '{}' and started on defaults", file.string(), reason,
                         aside.string());
            return;
        }
        // Only a taken name is worth another try; a permission or disk error ends the loop.
        if (!moved.alreadyExists) {
            failure = moved.error;
            break;
        }
    }
    // Saving now would overwrite the only copy of the player's data.
    StopSaving("settings: '" + file.string() + "' " + reason + " and could not be kept aside (" + failure +
               "); started on defaults, kept in memory and not saved this run");
}

void Settings::KeepCopyAside(const std::string& bytes, const std::string& reason) {
    const std::filesystem::path file = filePath();
    const long long now = UnixTimeNow();
    std::string failure = "no free name";
    for (int attempt = 0; attempt < kMaximumAsideAttempts; ++attempt) {
        const std::filesystem::path aside = AsideName(file, now, attempt);
        // Creates a copy from the bytes already read instead of renaming, so the original stays in
        // place until the copy is known to exist.
        const durable::FileResult copied = durable::CreateNewFile(aside, bytes);
        if (copied.ok) {
            Log::Warning("settings: '{}' {}; dropped those keys, kept the others and kept the original as '{}'",
                         file.string(), reason, aside.string());
            // Only after the copy succeeded may the cleaned values be written; a failed copy leads
            // to StopSaving instead, which leaves the file as it was.
            WriteFile();
            return;
        }
        if (!copied.alreadyExists) {
            failure = copied.error;
            break;
        }
    }
    StopSaving("settings: '" + file.string() + "' " + reason + " and could not be kept aside (" + failure +
               "); kept the other keys in memory, not saved this run");
}

void Settings::WriteFile() {
    // Short of assigning another store over this one, nothing sets saving_ back to true, so a
    // failed write is the last one tried.
    if (!saving_) return;
    // The temp file sits beside the file it replaces because rename cannot cross file systems: a
    // target /data/real.json is written through /data/real.json.tmp.
    const durable::FileResult written =
        writeTarget_.empty()
            ? durable::ReplaceDurably(filePath(), folder_ / kTempFileName, SerializeSettings(values_))
            : durable::ReplaceDurably(writeTarget_, writeTarget_.string() + ".tmp", SerializeSettings(values_));
    if (!written.ok) {
        StopSaving("settings: cannot save in the folder '" + folder_.string() + "' (" + written.error +
                   "); settings are kept in memory and not saved this run");
    }
}

void Settings::StopSaving(const std::string& message) {
    // Clearing the flag also keeps a failed write to one error, as later changes leave WriteFile
    // at its first line.
    saving_ = false;
    Log::Write(LogLevel::Error, message);
}

}  // namespace engine
