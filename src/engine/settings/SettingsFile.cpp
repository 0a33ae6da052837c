#include "engine/settings/SettingsFile.h"

#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

bool AsInt(const nlohmann::json& value, int& outValue) {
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

}  // namespace

ParsedSettings ParseSettings(std::string_view text) {
    ParsedSettings result;
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        result.outcome = ParsedSettings::Outcome::Unusable;
        result.reason = std::string("is not valid JSON (") + e.what() + ")";
        return result;
    }
    if (!document.is_object()) {
        result.outcome = ParsedSettings::Outcome::Unusable;
        result.reason = std::string("is not a JSON object (found ") + document.type_name() + ")";
        return result;
    }
    for (const auto& [key, value] : document.items()) {
        int number = 0;
        if (AsInt(value, number)) {
            result.values.emplace(key, number);
        } else {
            result.badKeys.push_back(key);
        }
    }
    if (!result.badKeys.empty()) {
        result.outcome = ParsedSettings::Outcome::SomeValuesBad;
        result.reason = "has values that are not 32-bit integers under the keys";
        for (size_t i = 0; i < result.badKeys.size(); ++i) {
            result.reason += (i == 0 ? " " : ", ") + QuoteKey(result.badKeys[i]);
        }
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
        if (IsValidUtf8(key)) document[key] = value;
    }
    return document.dump(2) + "\n";
}

std::string QuoteKey(std::string_view key) {
    return nlohmann::json(std::string(key)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
