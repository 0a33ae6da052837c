#include "engine/settings/Settings.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/settings/DurableFile.h"

namespace engine {

namespace {

constexpr int kMaximumAsideAttempts = 1000;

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
    // A temp file only outlives its write when the writer was killed; it holds nothing of value.
    std::filesystem::remove(folder_ / kTempFileName, ec);
    Load();
}

Settings Settings::Open() {
    const char* override = std::getenv(kDataDirVariable);
    if (override != nullptr && *override != '\0') return Settings(std::filesystem::path(override));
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
    instance = std::move(settings);
    return *instance;
}

void Settings::Uninstall() { Instance().reset(); }

int Settings::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

bool Settings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Settings::SetInt(std::string_view key, int value) {
    auto found = values_.find(key);
    if (found != values_.end() && found->second == value) return;  // nothing new to write
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), value).first;
    } else {
        found->second = value;
    }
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

void Settings::Save() { WriteFile(); }

void Settings::Load() {
    const std::filesystem::path file = filePath();
    const durable::ReadResult read = durable::ReadWholeFile(file);
    if (read.status == durable::ReadResult::Status::Missing) return;
    if (read.status == durable::ReadResult::Status::Failed) {
        KeepUnusableFileAside("cannot be read (" + read.error + ")");
        return;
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
            values_ = std::move(parsed.values);
            KeepCopyAside(read.bytes, parsed.reason);
            return;
    }
}

void Settings::KeepUnusableFileAside(const std::string& reason) {
    const std::filesystem::path file = filePath();
    const long long now = UnixTimeNow();
    std::string failure = "no free name";
    for (int attempt = 0; attempt < kMaximumAsideAttempts; ++attempt) {
        const std::filesystem::path aside = AsideName(file, now, attempt);
        const durable::FileResult moved = durable::RenameWithoutReplacing(file, aside);
        if (moved.ok) {
            Log::Warning("settings: '{}' {}; kept it as '{}' and started on defaults", file.string(), reason,
                         aside.string());
            return;
        }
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
        const durable::FileResult copied = durable::CreateNewFile(aside, bytes);
        if (copied.ok) {
            Log::Warning("settings: '{}' {}; dropped those keys, kept the others and kept the original as '{}'",
                         file.string(), reason, aside.string());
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
    if (!saving_) return;
    const durable::FileResult written =
        durable::ReplaceDurably(filePath(), folder_ / kTempFileName, SerializeSettings(values_));
    if (!written.ok) {
        StopSaving("settings: cannot save in the folder '" + folder_.string() + "' (" + written.error +
                   "); settings are kept in memory and not saved this run");
    }
}

void Settings::StopSaving(const std::string& message) {
    saving_ = false;
    Log::Write(LogLevel::Error, message);
}

}  // namespace engine
