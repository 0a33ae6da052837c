#pragma once
// The folder that holds the running program, as SDL finds it (on Linux from /proc/self/exe, so the folder the
// program was started from does not matter). Asked once; empty when the platform cannot tell.
#include <filesystem>

namespace engine::io {

const std::filesystem::path& ProgramFolder();

}  // namespace engine::io
