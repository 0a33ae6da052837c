#pragma once
// Pictures the interface paints at start-up (glyph distance fields, procedural sprites), kept between runs in a
// folder so that they are painted once, not at every start.
//
// Each entry is one file holding a key and a checksum next to its bytes. The key names everything the picture was
// made from (this program's build and the painters' inputs), so a new build or a new font paints afresh; a file
// whose key, size or checksum does not match reads as missing, and is painted and written again. Without a
// folder (tests, a machine with no data folder) nothing is kept and everything is painted.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class ArtCache {
public:
    // Where entries live; an empty path turns the cache off.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& folder();

    // A key for this program's build, to mix into every entry's key.
    static uint64_t ProgramKey();
    static uint64_t Mix(uint64_t key, const void* data, size_t size);

    // The entry's bytes when a file of that name holds `key` and is whole; nothing otherwise.
    static std::optional<std::vector<uint8_t>> Load(std::string_view name, uint64_t key);
    // Writes the entry (temp file + rename, so a reader never sees half of one); false when it cannot.
    static bool Store(std::string_view name, uint64_t key, const std::vector<uint8_t>& bytes);

    // Loads so far in this run that found their entry, and that did not (so the picture was painted).
    static int hits();
    static int misses();
};

// Plain values to and from an entry's bytes.
class ArtWriter {
public:
    template <class T>
    void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void PutBytes(const std::vector<uint8_t>& data) {
        Put<uint64_t>(data.size());
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
    std::vector<uint8_t> bytes;
};

class ArtReader {
public:
    explicit ArtReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    // False once a read ran past the end; later reads give zeros.
    template <class T>
    bool Get(T& out) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!ok_ || bytes_.size() - at_ < sizeof(T)) return ok_ = false;
        std::memcpy(&out, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool GetBytes(std::vector<uint8_t>& out, size_t expectedSize) {
        uint64_t size = 0;
        if (!Get(size) || size != expectedSize || bytes_.size() - at_ < size) return ok_ = false;
        out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
        at_ += size;
        return true;
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace engine
