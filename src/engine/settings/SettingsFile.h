#pragma once
// The text form of the settings store: one JSON object of key to 32-bit integer.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using SettingsValues = std::map<std::string, int, std::less<>>;

struct ParsedSettings {
    enum class Outcome { Good, SomeValuesBad, Unusable };
    Outcome outcome = Outcome::Good;
    SettingsValues values;             // the keys that held integers
    std::vector<std::string> badKeys;  // keys whose values were not 32-bit integers
    std::string reason;                // why the text is unusable, or which keys were bad
};

ParsedSettings ParseSettings(std::string_view text);

// Keys that are not valid UTF-8 cannot be written as JSON; Serialize leaves them out.
bool IsValidUtf8(std::string_view text);
std::string SerializeSettings(const SettingsValues& values);

// A key as it appears in messages: quoted, with control characters escaped.
std::string QuoteKey(std::string_view key);

}  // namespace engine
