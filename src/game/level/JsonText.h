#pragma once
// Reading outside JSON text for the level loaders: parse errors and repeated keys as (pointer, reason) pairs, and
// the small helpers that keep error lines well formed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct JsonIssue {
    std::string path;  // JSON pointer; empty for the whole text
    std::string reason;
};

// The parsed document, or nothing when the text is not JSON. A key given twice in one object is reported in
// `issues` (the document keeps the last value, but the file is wrong: one of the two would be lost silently).
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::vector<JsonIssue>& issues);

// `path` extended by one object key, escaped as pointers want ("~" as "~0", "/" as "~1").
std::string JsonPointerChild(const std::string& path, std::string_view key);
// Bytes outside printable ASCII written as \xNN, so that an error stays one readable line.
std::string PrintableText(std::string_view text);
