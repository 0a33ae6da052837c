#pragma once
// Rich text markup for labels. Supported tags (case-insensitive names, nestable):
//   <b> ... </b>                  bold face
//   <color=#rrggbb> ... </color>  also #rrggbbaa, #rgb, and the names white, black, red, green, blue, yellow,
//                                 orange, purple, grey / gray
//   <size=N> ... </size>          N in the label's units; N% of the enclosing size; +N / -N relative to it
// Values may be quoted (<color="#ff0000">). A tag that is not one of these, or is malformed, stays in the text as written. A closing tag with nothing
// open is dropped. Tags left open run to the end of the text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

struct TextStyle {
    Color color = Color::White();
    float size = 36;
    bool bold = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
    std::string text;  // UTF-8
    TextStyle style;
};

// Splits `source` into runs of one style each (neighbouring runs always differ). Clears `out` first.
void ParseRichText(std::string_view source, const TextStyle& base, std::vector<TextRun>& out);
// The whole text as one run (labels with rich text off).
void PlainText(std::string_view source, const TextStyle& base, std::vector<TextRun>& out);

// "#rrggbb", "#rrggbbaa", "#rgb" or a colour name; empty on anything else.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace engine
