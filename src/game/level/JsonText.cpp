#include "game/level/JsonText.h"

#include <cstdio>
#include <set>

#include "engine/log/LogExcerpt.h"

namespace {

using nlohmann::json;

// Where the parser is: one frame per open object or array, enough to name the pointer of the current value.
struct Frame {
    bool isArray = false;
    size_t index = 0;          // arrays: the element being read
    std::string key;           // objects: the key being read
    std::set<std::string> keys;
};

// The pointer of the value being read: each open container's current key or index.
std::string PathOf(const std::vector<Frame>& frames) {
    std::string path;
    for (const Frame& f : frames) path = f.isArray ? path + "/" + std::to_string(f.index) : JsonPointerChild(path, f.key);
    return path;
}

}  // namespace

std::string JsonPointerChild(const std::string& path, std::string_view key) {
    std::string out = path;
    out += '/';
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string PrintableText(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    return out;
}

std::optional<json> ParseJsonText(std::string_view text, std::vector<JsonIssue>& issues) {
    std::vector<Frame> frames;
    std::vector<JsonIssue> duplicates;
    // After a value ends inside an array, the next element has the next index.
    auto valueDone = [&frames] {
        if (!frames.empty() && frames.back().isArray) ++frames.back().index;
    };
    const json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start: frames.push_back({false, 0, {}, {}}); break;
            case json::parse_event_t::array_start: frames.push_back({true, 0, {}, {}}); break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!frames.empty()) frames.pop_back();
                valueDone();
                break;
            case json::parse_event_t::key:
                if (!frames.empty() && parsed.is_string()) {
                    Frame& top = frames.back();
                    top.key = parsed.get<std::string>();
                    if (!top.keys.insert(top.key).second)
                        duplicates.push_back({PathOf(frames), "key given twice in one object"});
                }
                break;
            case json::parse_event_t::value: valueDone(); break;
        }
        return true;
    };
    try {
        json root = json::parse(text.begin(), text.end(), watch);
        issues.insert(issues.end(), duplicates.begin(), duplicates.end());
        return root;
    } catch (const json::exception& e) {
        // Syntax errors and numbers too large for a double both end here. The library's message names the place;
        // keep it but not its "[json.exception...]" prefix.
        std::string what = e.what();
        const size_t cut = what.find("] ");
        // A 4 MB broken token would otherwise be quoted whole.
        issues.push_back({"", "not valid JSON: " + engine::LogExcerpt(PrintableText(
                                                       cut == std::string::npos ? what : what.substr(cut + 2)))});
        return std::nullopt;
    }
}
