#pragma once
// Outside text quoted in a log line is cut to a few hundred bytes: a broken 50 MB file must not become a
// 50 MB line.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr size_t kLogExcerptBytes = 200;

// `text` itself when short enough, else its first `limit` bytes and how long it was.
inline std::string LogExcerpt(std::string_view text, size_t limit = kLogExcerptBytes) {
    if (text.size() <= limit) return std::string(text);
    std::string out(text.substr(0, limit));
    out += "... (";
    out += std::to_string(text.size());
    out += " bytes in all)";
    return out;
}

}  // namespace engine
