#include "game/level/DataFileText.h"

#include <cstring>

#include "engine/settings/DurableFile.h"

std::optional<std::string> ReadDataFileText(const std::filesystem::path& path, size_t maxBytes,
                                            std::string& outReason) {
    engine::durable::ReadResult read = engine::durable::ReadWholeFile(path, maxBytes);
    using Status = engine::durable::ReadResult::Status;
    switch (read.status) {
        case Status::Read: return std::move(read.bytes);
        case Status::Missing: outReason = std::string("cannot read the file: ") + std::strerror(ENOENT); break;
        case Status::Failed: outReason = "cannot read the file: " + read.error; break;
        case Status::NotRegular: outReason = "cannot read the file: it is not a regular file"; break;
        case Status::TooLarge: outReason = "the file is larger than " + std::to_string(maxBytes) + " bytes"; break;
    }
    return std::nullopt;
}
