/*
 * Turns settings text into a map of integers and back. ParseSettings first passes the raw text
 * through a scanner that swaps out pieces the JSON library would throw on, so that one bad value
 * does not cost the whole file, then parses the result and sorts the top-level keys into good
 * values and bad keys. SerializeSettings is the reverse and skips keys that IsValidUtf8 refuses,
 * the same test the scanner applies to strings. Nothing here touches a file or keeps state between
 * calls.
 */
#include "engine/settings/SettingsFile.h"

#include <climits>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/log/LogExcerpt.h"

namespace engine {

namespace {

bool AsInt(const nlohmann::json& value, int& outValue) {
    // Unsigned is asked first because is_number_integer is true for unsigned values too, and
    // reading 18446744073709551615 as int64_t would give -1, which passes the range check.
    // 2147483648 is refused here; floats such as 3.0 and booleans fall through to false.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(INT_MAX)) return false;
        outValue = static_cast<int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v < INT_MIN || v > INT_MAX) return false;
        outValue = static_cast<int>(v);
        return true;
    }
    return false;
}

constexpr size_t kMaxKeysNamed = 10;
constexpr size_t kKeyExcerptBytes = 60;

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Whether the \u escapes of a string's body pair their surrogates as JSON readers demand.
bool EscapesAreWhole(std::string_view body) {
    bool expectLow = false;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\' || i + 1 >= body.size()) {
            if (expectLow) return false;
            continue;
        }
        if (body[i + 1] != 'u') {
            if (expectLow) return false;
            ++i;
            continue;
        }
        if (i + 6 > body.size()) return false;
        const std::string_view hex = body.substr(i + 2, 4);
        for (char c : hex)
            if (!IsHex(c)) return true;  // malformed: the parser reports it
        const unsigned unit = static_cast<unsigned>(std::strtoul(std::string(hex).c_str(), nullptr, 16));
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (expectLow != low) return false;
        expectLow = high;
        i += 5;
    }
    return !expectLow;
}

// The settings text with each value the JSON reader would refuse outright (ill-formed UTF-8, a \u escape
// that is half a pair, a number beyond a double) replaced, so that it costs only its own key:
// such a value becomes null, such a key a placeholder listed in `outBadKeys` (placeholder -> key as read).
std::string WithUnreadableValuesReplaced(std::string_view text, std::map<std::string, std::string>& outBadKeys) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            size_t end = i + 1;
            while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
            // A backslash jumps two bytes, so an escaped quote does not end the string; the jump
            // can land past the end, hence >= and not ==.
            if (end >= text.size()) {  // never closed: the parser says so
                out.append(text.substr(i));
                break;
            }
            const std::string_view body = text.substr(i + 1, end - i - 1);
            size_t next = end + 1;
            while (next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '\n' ||
                                          text[next] == '\r'))
                ++next;
            // In an object only a key is followed by a colon, so looking past the white space
            // tells whether a placeholder or null must stand in.
            const bool isKey = next < text.size() && text[next] == ':';
            if (IsValidUtf8(body) && EscapesAreWhole(body)) {
                out.append(text.substr(i, end + 1 - i));
            } else if (isKey) {
                // Numbering by the map's size gives each bad key its own placeholder, so two of
                // them do not merge into one key when parsed.
                const std::string placeholder = std::string("\x01unreadable key ") + std::to_string(outBadKeys.size());
                outBadKeys.emplace(placeholder, std::string(body));
                out += nlohmann::json(placeholder).dump();
            } else {
                out += "null";
            }
            i = end + 1;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i + 1;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                                         text[end] == 'e' || text[end] == 'E' || text[end] == '+' || text[end] == '-'))
                ++end;
            const std::string number(text.substr(i, end - i));
            // strtod gives infinity for 1e999, which becomes null and costs one key. A malformed
            // run such as 1-2 is copied unchanged for the parser to refuse.
            out += std::isinf(std::strtod(number.c_str(), nullptr)) ? std::string("null") : number;
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace

ParsedSettings ParseSettings(std::string_view text) {
    ParsedSettings result;
    nlohmann::json document;
    std::map<std::string, std::string> unreadableKeys;
    try {
        document = nlohmann::json::parse(WithUnreadableValuesReplaced(text, unreadableKeys));
    } catch (const nlohmann::json::exception& e) {
        result.outcome = ParsedSettings::Outcome::Unusable;
        result.reason = "is not valid JSON (" + LogExcerpt(e.what()) + ")";
        return result;
    }
    if (!document.is_object()) {
        result.outcome = ParsedSettings::Outcome::Unusable;
        result.reason = std::string("is not a JSON object (found ") + document.type_name() + ")";
        return result;
    }
    for (const auto& [key, value] : document.items()) {
        int number = 0;
        // Only top-level keys are matched. An unreadable key deeper down is covered by its outer
        // key, whose object or array value AsInt refuses.
        if (const auto unreadable = unreadableKeys.find(key); unreadable != unreadableKeys.end()) {
            result.badKeys.push_back(unreadable->second);
        } else if (AsInt(value, number)) {
            result.values.emplace(key, number);
        } else {
            result.badKeys.push_back(key);
        }
    }
    if (!result.badKeys.empty()) {
        result.outcome = ParsedSettings::Outcome::SomeValuesBad;
        result.reason = "has values that are not 32-bit integers under the keys";
        // With 12 bad keys the reason names 10 and ends in "and 2 more", which bounds the log
        // line.
        for (size_t i = 0; i < result.badKeys.size() && i < kMaxKeysNamed; ++i) {
            result.reason += (i == 0 ? " " : ", ") + QuoteKey(LogExcerpt(result.badKeys[i], kKeyExcerptBytes));
        }
        if (result.badKeys.size() > kMaxKeysNamed)
            result.reason += " and " + std::to_string(result.badKeys.size() - kMaxKeysNamed) + " more";
    }
    return result;
}

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        uint32_t codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07u;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6u) | (next & 0x3Fu);
        }
        // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not UTF-8.
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The bytes C0 AF decode to 0x2F, below the 0x80 minimum for two bytes, and ED A0 80 to
        // the surrogate 0xD800; both are refused.
        if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string SerializeSettings(const SettingsValues& values) {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        // dump throws on ill-formed UTF-8, so one such key would otherwise stop the whole save.
        if (IsValidUtf8(key)) document[key] = value;
    }
    return document.dump(2) + "\n";
}

std::string QuoteKey(std::string_view key) {
    // The replace handler puts U+FFFD where dump would throw, since the keys quoted here may be
    // the ill-formed ones; -1 keeps the result on one line.
    return nlohmann::json(std::string(key)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
