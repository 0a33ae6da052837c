/*
 * Turns the outcome of the engine's file reader into either a text or a reason, one case for each
 * status.
 */
#include "game/level/DataFileText.h"

#include "engine/io/FileBytes.h"

DataFileText ReadDataFileText(const std::filesystem::path& path, size_t maxBytes) {
    engine::io::FileBytes file = engine::io::ReadFileBytes(path.string(), maxBytes);
    using Status = engine::io::FileBytes::Status;
    DataFileText result;
    switch (file.status) {
        case Status::Read: result.text = std::move(file.bytes); break;
        case Status::TooLarge: result.reason = "the file is larger than " + std::to_string(maxBytes) + " bytes"; break;
        case Status::Missing:
        case Status::NotRegular:
        case Status::Failed: result.reason = "cannot read the file: " + file.reason; break;
    }
    // Set beside the reason, so that a caller can tell an absent file from one that cannot be
    // read.
    result.missing = file.status == Status::Missing;
    return result;
}
