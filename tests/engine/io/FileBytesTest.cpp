// The one reader of shipped files: it must give back every byte (a font holds zeros, a level may pass a read's
// chunk), say plainly what kept it from reading, and never open what is not a regular file.
#include "engine/io/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace engine::io {
namespace {

namespace fs = std::filesystem;
using Status = FileBytes::Status;

std::string Bytes(size_t count) {
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(i * 7 % 256);
    return bytes;
}

void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(ReadFileBytes, ReadsWholeFilesAndSaysWhyItDidNot) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;  // puts something at the path (or nothing)
        size_t maxBytes;
        Status status;
        std::string bytes;   // what a read gives
        const char* reason;  // what a refusal says
        const char* below = "";  // read this name inside the path instead of the path
    };
    const std::string font = Bytes(40000);  // more than one read's chunk, zeros included
    const Case cases[] = {
        {"a normal file", [](const fs::path& p) { Write(p, "{\"format\": 1}\n"); }, 100, Status::Read,
         "{\"format\": 1}\n", ""},
        {"a file of several chunks with zeros in it", [&](const fs::path& p) { Write(p, font); }, 1u << 20,
         Status::Read, font, ""},
        {"an empty file", [](const fs::path& p) { Write(p, ""); }, 100, Status::Read, "", ""},
        {"a file of exactly the cap", [](const fs::path& p) { Write(p, "12345"); }, 5, Status::Read, "12345", ""},
        {"a missing file", [](const fs::path&) {}, 100, Status::Missing, "", "No such file or directory"},
        {"a file one byte over the cap", [](const fs::path& p) { Write(p, "123456"); }, 5, Status::TooLarge, "",
         "it is larger than 5 bytes"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, 100, Status::NotRegular, "",
         "it is not a regular file"},
        // Opening a FIFO would wait for a writer for ever: the test would hang if it were opened.
        {"a fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 100, Status::NotRegular, "",
         "it is not a regular file"},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, 100,
         Status::NotRegular, "", "it is not a regular file"},
        {"a name below a file", [](const fs::path& p) { Write(p, "{}"); }, 100, Status::Missing, "",
         "No such file or directory", "inner.json"},
    };
    const test_support::TempFolder folder("file-bytes");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path path = folder / "file.json";
        c.make(path);
        const FileBytes file = ReadFileBytes((*c.below ? path / c.below : path).string(), c.maxBytes);
        EXPECT_EQ(file.status, c.status);
        EXPECT_EQ(file.ok(), c.status == Status::Read);
        EXPECT_TRUE(file.bytes == c.bytes) << file.bytes.size() << " bytes read";
        EXPECT_EQ(file.reason, c.reason);
    }
}

}  // namespace
}  // namespace engine::io
