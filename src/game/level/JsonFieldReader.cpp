/*
 * Checks JSON values one at a time and turns each failure into a line in the caller's error list.
 * ParseDataFileJson comes first and yields the document; callers then walk it with Object,
 * Required or Optional, and pass the values found to the typed checks. The caller builds the path
 * as it descends, since a JSON value does not know its own place. Every failure goes through
 * Error, so all lines have one form.
 */
#include "game/level/JsonFieldReader.h"

#include <cmath>
#include <sstream>

#include "game/level/JsonText.h"

namespace {

// A stream's default precision is six significant digits: 0.25 prints as 0.25, 1234567 as
// 1.23457e+06.
std::string FormatNumber(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

std::optional<nlohmann::json> ParseDataFileJson(std::string_view text, std::uintmax_t maxBytes,
                                                JsonFieldReader& reader) {
    if (text.size() > maxBytes) {
        reader.Error("", "the file is larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    std::vector<JsonIssue> issues;
    std::optional<nlohmann::json> root = ParseJsonText(text, issues);
    // Issues are passed on whether or not there is a document, so a returned document does not
    // prove that no error was reported; errorCount tells.
    for (const JsonIssue& issue : issues) reader.Error(issue.path, issue.reason);
    return root;
}

// "/rows" and 2 give "/rows/2". The whole document's path is the empty string, so its third entry
// is "/2".
std::string JsonPointerIndex(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

JsonFieldReader::JsonFieldReader(std::string_view fileName, std::vector<std::string>& errors)
    : file_(PrintableText(fileName)), errors_(errors) {}

void JsonFieldReader::Error(const std::string& path, const std::string& reason) {
    // An empty path is shown as "/", as in "a.json: /: expected an object".
    errors_.push_back(file_ + ": " + (path.empty() ? "/" : PrintableText(path)) + ": " + reason);
}

bool JsonFieldReader::Object(const json& j, const std::string& path, std::initializer_list<std::string_view> known) {
    return Object(j, path, std::span<const std::string_view>(known.begin(), known.size()));
}

bool JsonFieldReader::Object(const json& j, const std::string& path, std::span<const std::string_view> known) {
    if (!j.is_object()) {
        Error(path, "expected an object");
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        bool found = false;
        for (std::string_view k : known) found = found || k == key;
        // An unknown key is reported but does not make the result false: the object is still
        // usable, and its other fields can be checked in the same pass.
        if (!found) Error(JsonPointerChild(path, key), "unknown key");
    }
    return true;
}

// The pointer leads into `obj` and is good only while that lives unchanged. Check with Object
// first: a value that is not an object has no keys, so it would be reported as missing this one.
const JsonFieldReader::json* JsonFieldReader::Required(const json& obj, const std::string& path, std::string_view key) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        Error(JsonPointerChild(path, key), "missing required key");
        return nullptr;
    }
    return &*it;
}

// Absence is no error here. A key whose value is null counts as present and gives a pointer to
// that null.
const JsonFieldReader::json* JsonFieldReader::Optional(const json& obj, std::string_view key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::optional<double> JsonFieldReader::Number(const json& j, const std::string& path, double lo, double hi,
                                              bool loOpen) {
    if (!j.is_number()) {
        Error(path, "expected a number");
        return std::nullopt;
    }
    const double v = j.get<double>();
    // The comparisons are negated so that NaN, which fails every comparison, counts as out of
    // range. With lo 0, the value 0 passes when the range is closed and is refused when `loOpen`.
    const bool below = loOpen ? !(v > lo) : !(v >= lo);
    if (!std::isfinite(v) || below || !(v <= hi)) {
        Error(path, FormatNumber(v) + " is out of range " + (loOpen ? "(" : "[") + FormatNumber(lo) + ", " +
                        FormatNumber(hi) + "]");
        return std::nullopt;
    }
    return v;
}

std::optional<int32_t> JsonFieldReader::Integer(const json& j, const std::string& path, int64_t lo, int64_t hi) {
    // The number's written form decides: 3 is accepted, 3.0 is stored as a floating value and
    // refused.
    if (!j.is_number_integer()) {
        Error(path, "expected an integer");
        return std::nullopt;
    }
    // Unsigned values above the signed range are out of range, not wrapped.
    const bool huge = j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX);
    // For a huge value INT64_MAX only fills the variable; the message prints the unsigned
    // original.
    const int64_t v = huge ? INT64_MAX : j.get<int64_t>();
    if (huge || v < lo || v > hi) {
        Error(path, (huge ? std::to_string(j.get<uint64_t>()) : std::to_string(v)) + " is out of range [" +
                        std::to_string(lo) + ", " + std::to_string(hi) + "]");
        return std::nullopt;
    }
    // The cast loses nothing only because the caller's bounds lie within 32 bits.
    return static_cast<int32_t>(v);
}

std::optional<std::string> JsonFieldReader::String(const json& j, const std::string& path) {
    if (!j.is_string()) {
        Error(path, "expected a string");
        return std::nullopt;
    }
    return j.get<std::string>();
}

std::optional<engine::Vector3> JsonFieldReader::Vector(const json& j, const std::string& path, double lo, double hi,
                                                       bool loOpen) {
    if (!j.is_array() || j.size() != 3) {
        Error(path, "expected an array of 3 numbers");
        return std::nullopt;
    }
    engine::Vector3 v{0, 0, 0};
    bool ok = true;
    for (size_t i = 0; i < 3; ++i) {
        // The loop goes on after a bad component, so [1, "x", 99] within [0, 10] gives two lines,
        // for index 1 and index 2, and no vector.
        auto c = Number(j[i], JsonPointerIndex(path, i), lo, hi, loOpen);
        if (c) v[static_cast<int>(i)] = static_cast<float>(*c);
        ok = ok && c.has_value();
    }
    return ok ? std::optional(v) : std::nullopt;
}

bool JsonFieldReader::Array(const json& j, const std::string& path, size_t minCount, size_t maxCount) {
    if (!j.is_array()) {
        Error(path, "expected an array");
        return false;
    }
    // Both limits are allowed counts: with 1 to 3, an empty array and one of four are refused. The
    // entries themselves are left to the caller.
    if (j.size() < minCount || j.size() > maxCount) {
        Error(path, "expected " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " entries, found " +
                        std::to_string(j.size()));
        return false;
    }
    return true;
}
