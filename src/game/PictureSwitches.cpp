/*
 * Finds a settings file through an environment variable, reads it whole up to a size limit, parses
 * it and copies the known switches into the given store as 0 or 1. Each early return leaves that
 * store untouched.
 */
#include "game/PictureSwitches.h"

#include <cstdlib>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/settings/DurableFile.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsFile.h"
#include "subsystems/ui/AccessibilitySwitches.h"

namespace {
constexpr size_t kLargestFile = 1u << 20;  // as the store itself reads
}  // namespace

void CopyPictureSwitches(engine::Settings& into) {
    using Korvane::Managers::AccessibilitySwitches;
    const char* folder = std::getenv(engine::Settings::kDataDirVariable);
    if (!folder || !*folder) return;
    const std::filesystem::path file = std::filesystem::path(folder) / engine::Settings::kFileName;
    const engine::durable::ReadResult read = engine::durable::ReadWholeFile(file, kLargestFile);
    // A missing file is an ordinary case, so it returns without the warning that other read
    // failures get.
    if (read.status == engine::durable::ReadResult::Status::Missing) return;
    if (read.status != engine::durable::ReadResult::Status::Read) {
        engine::Log::Warning("picture: the switches in '{}' could not be read; they stay off", file.string());
        return;
    }
    const engine::ParsedSettings parsed = engine::ParseSettings(read.bytes);
    // This warns without returning: whatever values the parser did yield are still looked up
    // below.
    if (parsed.outcome != engine::ParsedSettings::Outcome::Good)
        engine::Log::Warning("picture: '{}' {}; a switch whose value cannot be read stays off", file.string(),
                             parsed.reason);
    // A key the file lacks is not written, so `into` keeps what it had.
    for (const char* key : AccessibilitySwitches::kKeys)
        if (auto found = parsed.values.find(key); found != parsed.values.end())
            into.SetInt(key, AccessibilitySwitches::SwitchFromStored(found->second, file.string(), key) ? 1 : 0);
}
