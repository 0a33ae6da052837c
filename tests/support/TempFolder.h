#pragma once
// A fresh, empty folder of the test's own below the system's temporary folder, removed with all it holds when the
// object goes, also when the test fails half-way. Its name carries `what`, the process id and a count, so that tests
// running in parallel processes, or two folders in one test, never share one.
//
//   const test_support::TempFolder folder("catalog");
//   std::ofstream(folder / "levels.json") << text;
//   LoadLevelCatalog(folder, nullptr);  // a TempFolder passes as its path
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

class TempFolder {
public:
    explicit TempFolder(const std::string& what)
        : path_(std::filesystem::temp_directory_path() /
                ("tileleap-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(count_++))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;  // a folder the test already removed, or cannot remove, fails nothing
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }
    friend std::filesystem::path operator/(const TempFolder& folder, const std::filesystem::path& name) {
        return folder.path_ / name;
    }

private:
    static inline int count_ = 0;
    std::filesystem::path path_;
};

}  // namespace test_support
