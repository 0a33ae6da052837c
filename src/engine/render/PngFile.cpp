/*
 * Checks the picture and its target path, then has stb_image_write store it, reporting a failure
 * through `error`.
 */
#include "engine/render/PngFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <stb_image_write.h>

namespace engine {

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, std::string& error) {
    // The library gets a bare pointer and trusts the dimensions, so the size must match first. The
    // casts keep the product out of int arithmetic.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "cannot write " + path + ": the picture is empty or its size does not match its pixels";
        return false;
    }
    if (path.empty()) {
        error = "cannot write a screenshot: no path given";
        return false;
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // An empty parent is a bare file name, which goes to the working directory.
    if (!parent.empty() && !std::filesystem::is_directory(parent)) {
        error = "cannot write " + path + ": folder " + parent.string() + " does not exist";
        return false;
    }
    // The library's flip setting is process-wide; ours is always off since the rows come top first.
    stbi_flip_vertically_on_write(0);
    // Successful calls need not reset errno, so a code left by earlier work could otherwise be
    // reported as this failure's reason.
    errno = 0;
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        error = "cannot write " + path + ": " + (errno ? std::strerror(errno) : "the PNG writer failed");
        return false;
    }
    return true;
}

}  // namespace engine
