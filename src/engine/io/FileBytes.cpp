#include "engine/io/FileBytes.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

namespace engine::io {

namespace {

using Status = FileBytes::Status;

FileBytes Refused(Status status, std::string reason) {
    FileBytes result;
    result.status = status;
    result.reason = std::move(reason);
    return result;
}

FileBytes TooLarge(size_t maxBytes) {
    return Refused(Status::TooLarge, "it is larger than " + std::to_string(maxBytes) + " bytes");
}

struct CloseRw {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

}  // namespace

FileBytes ReadFileBytes(const std::string& path, size_t maxBytes) {
    // A name the file system does not know may still be one SDL can open (an Android asset).
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    const bool onDisk = std::filesystem::exists(status);
    if (onDisk && !std::filesystem::is_regular_file(status))
        return Refused(Status::NotRegular, "it is not a regular file");

    errno = 0;
    const std::unique_ptr<SDL_RWops, CloseRw> rw(SDL_RWFromFile(path.c_str(), "rb"));
    if (!rw) {
        // On desktop SDL opens with fopen, whose errno says more than SDL's "Couldn't open".
        const int error = errno;
        if (status.type() == std::filesystem::file_type::not_found)
            return Refused(Status::Missing, std::strerror(ENOENT));
        return Refused(Status::Failed, error != 0 ? std::strerror(error) : SDL_GetError());
    }
    const Sint64 size = SDL_RWsize(rw.get());
    if (size > 0 && static_cast<uint64_t>(size) > maxBytes) return TooLarge(maxBytes);

    FileBytes result;
    result.status = Status::Read;
    if (size > 0) result.bytes.reserve(static_cast<size_t>(size));
    char chunk[16384];
    SDL_ClearError();
    for (;;) {
        const size_t n = SDL_RWread(rw.get(), chunk, 1, sizeof chunk);
        if (n == 0) break;
        result.bytes.append(chunk, n);
        if (result.bytes.size() > maxBytes) return TooLarge(maxBytes);  // it grew while it was read
    }
    // A read of nothing is the end of the file or an error; only an error leaves SDL a message.
    if (const char* error = SDL_GetError(); error && *error) return Refused(Status::Failed, error);
    return result;
}

}  // namespace engine::io
