#pragma once
// Writing RGBA8 pictures (top row first) to PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// False with "cannot write <path>: <reason>" when the size does not match or the file cannot be written.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, std::string& error);

}  // namespace engine
