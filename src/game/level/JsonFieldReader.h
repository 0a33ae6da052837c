#pragma once
// Reads fields of outside JSON documents and reports each problem as one line "FILE: PATH: reason", PATH the JSON
// pointer of the value ("/" for the whole document). A reader that finds the value unusable reports why and
// returns nothing, so that callers go on and collect every error of a file in one pass.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"

class JsonFieldReader {
public:
    using json = nlohmann::json;

    // Error lines go to `errors`, which must outlive the reader.
    JsonFieldReader(std::string_view fileName, std::vector<std::string>& errors);

    void Error(const std::string& path, const std::string& reason);
    size_t errorCount() const { return errors_.size(); }

    // An object whose keys all come from `known`; unknown keys are reported.
    bool Object(const json& j, const std::string& path, std::initializer_list<std::string_view> known);
    bool Object(const json& j, const std::string& path, std::span<const std::string_view> known);
    // The value under `key`, reported as missing when absent.
    const json* Required(const json& obj, const std::string& path, std::string_view key);
    static const json* Optional(const json& obj, std::string_view key);

    // A finite number in [lo, hi] (or (lo, hi] when `loOpen`).
    std::optional<double> Number(const json& j, const std::string& path, double lo, double hi, bool loOpen = false);
    // An integer in [lo, hi]; lo and hi lie within 32 bits.
    std::optional<int32_t> Integer(const json& j, const std::string& path, int64_t lo, int64_t hi);
    std::optional<std::string> String(const json& j, const std::string& path);
    // Three numbers, each checked as Number is.
    std::optional<engine::Vector3> Vector(const json& j, const std::string& path, double lo, double hi,
                                          bool loOpen = false);
    // An array of between `minCount` and `maxCount` entries.
    bool Array(const json& j, const std::string& path, size_t minCount, size_t maxCount);

private:
    std::string file_;
    std::vector<std::string>& errors_;
};

// A data file's document, or nothing when it is not JSON. Text longer than `maxBytes` (not parsed), a syntax error and
// a key given twice in one object are reported through `reader`.
std::optional<nlohmann::json> ParseDataFileJson(std::string_view text, std::uintmax_t maxBytes,
                                                JsonFieldReader& reader);

// `path` extended by an array index.
std::string JsonPointerIndex(const std::string& path, size_t index);
