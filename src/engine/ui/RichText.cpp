/*
 * Turns label markup into runs of evenly styled text, and colour text into Color values.
 * ParseRichText goes over the source once from left to right, keeping a bold depth and stacks of
 * colours and sizes. A recognised tag first sends the text before it out in the style still in
 * force, then changes that state. Both ParseRichText and PlainText write through RunBuilder, which
 * joins neighbours of equal style.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>

namespace engine {

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// UTF-8 bytes become where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The number must use up the whole string, so "12px" is rejected. std::from_chars ignores the
// locale and takes a leading minus but no leading plus.
std::optional<float> ParseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    float value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// The size a <size=...> value gives inside text of `current` size; empty if malformed.
std::optional<float> ParseSize(std::string_view v, float current) {
    if (v.empty()) return std::nullopt;
    // Inside size 36, "50%" gives 18. The percent test comes before the sign test, so "+50%"
    // reaches ParseNumber as "+50" and is rejected.
    if (v.back() == '%') {
        auto n = ParseNumber(v.substr(0, v.size() - 1));
        if (!n || *n < 0) return std::nullopt;
        return current * *n / 100.0f;
    }
    // The sign is cut off before parsing and applied to the enclosing size: inside size 36, "+4"
    // gives 40 and "-40" stops at 0.
    if (v.front() == '+' || v.front() == '-') {
        auto n = ParseNumber(v.substr(1));
        if (!n) return std::nullopt;
        const float s = v.front() == '+' ? current + *n : current - *n;
        return s > 0 ? s : 0;
    }
    auto n = ParseNumber(v);
    if (!n || *n < 0) return std::nullopt;
    return *n;
}

// Appending empty text does nothing, so an empty pair such as "a<b></b>c" still ends up as the
// single run "ac". The vector is held by reference and must outlive the builder.
class RunBuilder {
public:
    RunBuilder(std::vector<TextRun>& out) : out_(out) {}
    void Append(std::string_view text, const TextStyle& style) {
        if (text.empty()) return;
        if (out_.empty() || !(out_.back().style == style)) out_.push_back({std::string{}, style});
        out_.back().text.append(text);
    }

private:
    std::vector<TextRun>& out_;
};

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        // Checking every digit here lets the arithmetic below use HexDigit without meeting its -1.
        for (char c : hex)
            if (HexDigit(c) < 0) return std::nullopt;
        // The index counts hex characters, two to a channel: for "ff8000", byte(2) reads "80" and
        // gives 128 / 255, about 0.502.
        auto byte = [&](size_t i) { return (HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f; };
        if (hex.size() == 6) return Color{byte(0), byte(2), byte(4), 1};
        if (hex.size() == 8) return Color{byte(0), byte(2), byte(4), byte(6)};
        // One digit over 15 equals the doubled digit over 255: "8" gives 8 / 15, the same as 0x88
        // / 255.
        if (hex.size() == 3)
            return Color{HexDigit(hex[0]) / 15.0f, HexDigit(hex[1]) / 15.0f, HexDigit(hex[2]) / 15.0f, 1};
        return std::nullopt;
    }
    const std::string name = Lower(text);
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"white", {1, 1, 1, 1}},    {"black", {0, 0, 0, 1}},       {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},    {"blue", {0, 0, 1, 1}},        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Named& n : kNames)
        if (name == n.name) return n.color;
    return std::nullopt;
}

void PlainText(std::string_view source, const TextStyle& base, std::vector<TextRun>& out) {
    out.clear();
    RunBuilder(out).Append(source, base);
}

void ParseRichText(std::string_view source, const TextStyle& base, std::vector<TextRun>& out) {
    out.clear();
    RunBuilder runs(out);
    int boldDepth = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
    // Builds the style from the state at the moment of the call. Bold is combined with the base,
    // so closing tags cannot switch off a label's own bold.
    auto style = [&] {
        TextStyle s = base;
        s.bold = base.bold || boldDepth > 0;
        if (!colors.empty()) s.color = colors.back();
        if (!sizes.empty()) s.size = sizes.back();
        return s;
    };

    size_t i = 0;
    // Start of the text not yet sent to a run. It moves only past recognised tags, so unrecognised
    // ones stay inside the pending text.
    size_t textStart = 0;
    while (i < source.size()) {
        if (source[i] != '<') { ++i; continue; }
        const size_t close = source.find('>', i + 1);
        // Without a further '>' no later tag can be complete, so the rest goes out as text after
        // the loop.
        if (close == std::string_view::npos) break;
        const std::string_view body = source.substr(i + 1, close - i - 1);
        const size_t eq = body.find('=');
        // Without an '=' eq is npos, and substr then takes the whole body as the name.
        const std::string name = Lower(body.substr(0, eq));
        std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);  // <color="#ff0000"> reads like <color=#ff0000>

        bool known = true;
        // Relative sizes build on the innermost open size: two nested <size=50%> tags in a label
        // of size 36 give 18, then 9.
        const float currentSize = sizes.empty() ? base.size : sizes.back();
        if (name == "b" && eq == std::string_view::npos) {
            // The flush must come before the depth changes, or the text ahead of the tag would
            // take the new style. The other branches keep the same order.
            runs.Append(source.substr(textStart, i - textStart), style());
            ++boldDepth;
        } else if (name == "/b" && eq == std::string_view::npos) {
            runs.Append(source.substr(textStart, i - textStart), style());
            if (boldDepth > 0) --boldDepth;
        } else if (name == "color" && ParseColor(value)) {
            runs.Append(source.substr(textStart, i - textStart), style());
            colors.push_back(*ParseColor(value));
        } else if (name == "/color" && eq == std::string_view::npos) {
            runs.Append(source.substr(textStart, i - textStart), style());
            if (!colors.empty()) colors.pop_back();
        } else if (name == "size" && ParseSize(value, currentSize)) {
            runs.Append(source.substr(textStart, i - textStart), style());
            sizes.push_back(*ParseSize(value, currentSize));
        } else if (name == "/size" && eq == std::string_view::npos) {
            runs.Append(source.substr(textStart, i - textStart), style());
            if (!sizes.empty()) sizes.pop_back();
        } else {
            // Only the '<' is stepped over, not the whole body. In "1 < 2 <b>x", the first body is
            // " 2 <b", and the real tag is still found when the scan reaches the second '<'.
            known = false;
        }
        if (known) {
            i = close + 1;
            textStart = i;
        } else {
            ++i;  // not a tag of ours: the '<' is text
        }
    }
    // Sends out what follows the last recognised tag. When the source ends in a tag, textStart
    // equals its length, and the empty remainder is ignored.
    runs.Append(source.substr(textStart), style());
}

}  // namespace engine
