/*
 * Reads and writes one file per picture, each a fixed header followed by the raw bytes. Load
 * checks the header against the caller's key before it reads the bytes, then checks their length
 * and checksum; every failure leaves through the one function that counts a miss. Store builds the
 * same header with the same hash, so both sides must change together. The folder and the counters
 * are shared by the whole program, and until a folder is set Load misses and Store writes nothing.
 */
#include "engine/ui/ArtCache.h"

#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr uint32_t kMagic = 0x43415454;  // "TTAC"
constexpr uint32_t kFormat = 2;  // 2: checksums taken eight bytes a step

// Written to disk as it lies in memory: two fields of four bytes and three of eight, 32 in all
// with no padding. A change to the fields or their order needs a new kFormat, or old files would
// be misread.
struct Header {
    uint32_t magic = kMagic;
    uint32_t format = kFormat;
    uint64_t key = 0;
    uint64_t size = 0;
    uint64_t checksum = 0;
};

// A static inside a function is built on first use, so it is ready even for a caller that runs
// during static initialisation.
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

// The key is not part of the path, so storing a name under a new key replaces its old entry.
std::filesystem::path EntryPath(std::string_view name) { return Folder() / (std::string(name) + ".art"); }

int gHits = 0;
int gMisses = 0;

std::optional<std::vector<uint8_t>> Missing() {
    ++gMisses;
    return std::nullopt;
}

}  // namespace

void ArtCache::SetFolder(std::filesystem::path folder) { Folder() = std::move(folder); }
const std::filesystem::path& ArtCache::folder() { return Folder(); }
int ArtCache::hits() { return gHits; }
int ArtCache::misses() { return gMisses; }

// Calls chain by passing the last result as `key`. How the data is split matters: 20 bytes in one
// call take two word steps and four byte steps, but two calls of 10 take one word and two bytes
// each, giving another result.
uint64_t ArtCache::Mix(uint64_t key, const void* data, size_t size) {
    // FNV-1a taken eight bytes a step, so that a whole picture hashes in about a millisecond; enough to tell inputs
    // apart (this guards against staleness and damage, not against an attacker). Each step is one-to-one in the
    // key, so entries that differ in any one word never share a checksum.
    constexpr uint64_t kPrime = 1099511628211ull;
    const auto* p = static_cast<const uint8_t*>(data);
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t)) {
        uint64_t word = 0;
        // Copied rather than read through a cast, because `data` may have any alignment.
        std::memcpy(&word, p + i, sizeof word);
        key = (key ^ word) * kPrime;
    }
    for (; i < size; ++i) key = (key ^ p[i]) * kPrime;
    return key;
}

// Worked out once per run. If the link to the executable cannot be read, the key is the bare
// starting value, which does not depend on the build.
uint64_t ArtCache::ProgramKey() {
    // The executable's size and time stamp: every build paints once, then reads.
    static const uint64_t key = [] {
        uint64_t k = 1469598103934665603ull;
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) return k;
        const auto size = static_cast<uint64_t>(std::filesystem::file_size(exe, ec));
        const auto stamp = std::filesystem::last_write_time(exe, ec).time_since_epoch().count();
        k = Mix(k, &size, sizeof size);
        return Mix(k, &stamp, sizeof stamp);
    }();
    return key;
}

std::optional<std::vector<uint8_t>> ArtCache::Load(std::string_view name, uint64_t key) {
    if (Folder().empty()) return Missing();
    std::ifstream in(EntryPath(name), std::ios::binary);
    if (!in) return Missing();
    Header h;
    // A stale key is ordinary, so this miss is silent. The size limit (1 GiB) is tested before the
    // buffer is made, so a damaged length cannot ask for a huge allocation.
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || h.magic != kMagic || h.format != kFormat || h.key != key ||
        h.size > (uint64_t{1} << 30))
        return Missing();
    std::vector<uint8_t> bytes(static_cast<size_t>(h.size));
    // Catches a file that is too short, one with bytes left over, and one whose content changed.
    // The checksum starts from the key, as in Store.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) ||
        in.peek() != std::ifstream::traits_type::eof() || Mix(key, bytes.data(), bytes.size()) != h.checksum) {
        Log::Warning("art cache: {} is damaged; painting it again", EntryPath(name).string());
        return Missing();
    }
    ++gHits;
    return bytes;
}

bool ArtCache::Store(std::string_view name, uint64_t key, const std::vector<uint8_t>& bytes) {
    if (Folder().empty()) return false;
    std::error_code ec;
    // An error here is not looked at: without the folder the file below fails to open.
    std::filesystem::create_directories(Folder(), ec);
    const std::filesystem::path path = EntryPath(name);
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        // The stream lives in its own block so that it is flushed and closed before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        Header h;
        h.key = key;
        h.size = bytes.size();
        h.checksum = Mix(key, bytes.data(), bytes.size());
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open also sets the stream's error state and turns the writes into no-ops, so
        // this one test covers the open and both writes.
        if (!out) {
            Log::Warning("art cache: cannot write {}; it will be painted again next time", temp.string());
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

}  // namespace engine
