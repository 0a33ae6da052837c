/*
 * Checks the text form of the settings without touching the disk. Values go through
 * SerializeSettings and back through ParseSettings, which sorts its input into good, partly bad
 * and unusable and gives a reason for anything less than good. The UTF-8 check is held against the
 * JSON library's own writer, because keys that the writer refuses have to be left out before it
 * sees them.
 */
#include "engine/settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
namespace {

// Whether the JSON library itself will write this text (it throws on anything that is not UTF-8).
bool JsonCanWrite(const std::string& text) {
    // Building the JSON string doesn't check its bytes; dump() does, so the call is made only for
    // its exception and the text is thrown away.
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

TEST(SettingsFile, TheUtf8CheckAgreesWithWhatTheJsonWriterAccepts) {
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
    };
    // The nul case passes its length, since a string built from the bare literal would end after
    // the a.
    const std::vector<Case> cases = {
        {"ascii", "LevelIndex", true},
        {"empty", "", true},
        {"two-byte", "\xC3\xA9", true},
        {"three-byte", "\xE2\x9C\x93", true},
        {"four-byte", "\xF0\x9F\x8E\xB2", true},
        {"highest code point", "\xF4\x8F\xBF\xBF", true},
        {"nul byte", std::string("a\0b", 3), true},
        {"lone continuation", "\x80", false},
        {"cut-off sequence", "\xE2\x9C", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three-byte", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"invalid lead", "\xFF", false},
        {"bad continuation", "\xC3\x28", false},
    };
    for (const Case& c : cases) {
        // A check stricter than the writer would refuse text that could be saved, and a looser one
        // would let through text on which the writer throws.
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.name;
        EXPECT_EQ(JsonCanWrite(c.bytes), c.valid) << c.name;
    }
}

TEST(SettingsFile, SerializedValuesParseBackUnchanged) {
    // The keys cover a quote that needs escaping, the empty string and a path-like name, and the
    // last value is the largest 32-bit int.
    const SettingsValues values = {{"LevelIndex", 12}, {"a\"b", -1}, {"", 0}, {"x/../y", 2147483647}};
    const ParsedSettings parsed = ParseSettings(SerializeSettings(values));
    EXPECT_EQ(parsed.outcome, ParsedSettings::Outcome::Good);
    EXPECT_EQ(parsed.values, values);
}

TEST(SettingsFile, SerializingSkipsKeysThatAreNotUtf8InsteadOfFailing) {
    const SettingsValues values = {{"good", 1}, {"bad\xFF", 2}};
    const ParsedSettings parsed = ParseSettings(SerializeSettings(values));
    EXPECT_EQ(parsed.values, (SettingsValues{{"good", 1}}));
}

TEST(SettingsFile, TheOutcomeSaysWhetherTheTextIsUsable) {
    struct Case {
        const char* text;
        ParsedSettings::Outcome outcome;
        size_t goodKeys;
    };
    // A bad value costs only its own key, while broken syntax or a top level that isn't an object
    // yields no keys at all. 2147483648 is one past the largest int and is dropped, not wrapped.
    const std::vector<Case> cases = {
        {"{}", ParsedSettings::Outcome::Good, 0},
        {" {\"a\": 1, \"b\": -2} \n", ParsedSettings::Outcome::Good, 2},
        {"{\"a\": 1, \"b\": 1.5}", ParsedSettings::Outcome::SomeValuesBad, 1},
        {"{\"a\": null}", ParsedSettings::Outcome::SomeValuesBad, 0},
        {"{\"a\": 2147483648}", ParsedSettings::Outcome::SomeValuesBad, 0},
        {"{\"a\": 1} trailing", ParsedSettings::Outcome::Unusable, 0},
        {"\"just text\"", ParsedSettings::Outcome::Unusable, 0},
        {"", ParsedSettings::Outcome::Unusable, 0},
    };
    for (const Case& c : cases) {
        const ParsedSettings parsed = ParseSettings(c.text);
        EXPECT_EQ(parsed.outcome, c.outcome) << c.text;
        EXPECT_EQ(parsed.values.size(), c.goodKeys) << c.text;
        // The reason is filled in for partly bad text too, not just for unusable text.
        EXPECT_EQ(parsed.reason.empty(), c.outcome == ParsedSettings::Outcome::Good) << c.text;
    }
}

}  // namespace
}  // namespace engine
