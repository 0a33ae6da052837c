/*
 * Checks how marked-up text turns into styled runs and how written colours parse. The main test
 * walks a table through ParseRichText with one base style, white at size 36 and not bold, and
 * compares the runs in order, first their number and then each field. Smaller tests cover a base
 * that is already bold, PlainText, which reads no tags, and ParseColor, which gives an empty
 * optional for text it can't read.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

struct ExpectedRun {
    std::string text;
    Color color;
    float size;
    bool bold;
};

// One row of the table: `source` goes to the parser, `runs` lists the expected pieces in order,
// and `what` names the row in a failure message.
struct ParseCase {
    const char* what;
    const char* source;
    std::vector<ExpectedRun> runs;
};

// Sizes are worked out from the enclosing style: 50% of 36 is 18, and 50% within that is 9. In the
// relative row the first closing tag returns to 36, so -6 gives 30 and not 34. An alpha of 80 in
// hex is 128, hence 128 / 255.
TEST(RichText, SplitsTextIntoStyledRuns) {
    const ParseCase cases[] = {
        {"plain text is one run", "level 3", {{"level 3", kWhite, 36, false}}},
        {"bold", "a<b>b</b>c", {{"a", kWhite, 36, false}, {"b", kWhite, 36, true}, {"c", kWhite, 36, false}}},
        {"colour by hex", "<color=#ff0000>hot</color> cold", {{"hot", kRed, 36, false}, {" cold", kWhite, 36, false}}},
        {"colour with alpha", "<color=#00ff0080>x</color>", {{"x", {0, 1, 0, 128 / 255.0f}, 36, false}}},
        {"colour by name", "<color=green>go</color>", {{"go", kGreen, 36, false}}},
        {"a quoted value", "<color=\"#ff0000\">q</color>", {{"q", kRed, 36, false}}},
        {"absolute size", "<size=72>big</size>", {{"big", kWhite, 72, false}}},
        {"size in percent", "<size=50%>small</size>", {{"small", kWhite, 18, false}}},
        {"relative size", "<size=+4>up</size><size=-6>down</size>", {{"up", kWhite, 40, false}, {"down", kWhite, 30, false}}},
        {"nested tags unwind in order", "<color=#ff0000>r<color=#00ff00>g</color>r</color>",
         {{"r", kRed, 36, false}, {"g", kGreen, 36, false}, {"r", kRed, 36, false}}},
        {"nested sizes are relative to the enclosing one", "<size=50%><size=50%>q</size></size>",
         {{"q", kWhite, 9, false}}},
        {"tags are case-insensitive", "<B>x</B>", {{"x", kWhite, 36, true}}},
        {"an unknown tag stays as text", "<i>x</i>", {{"<i>x</i>", kWhite, 36, false}}},
        {"a malformed colour stays as text", "<color=#12>x", {{"<color=#12>x", kWhite, 36, false}}},
        {"a lone angle bracket stays as text", "1 < 2", {{"1 < 2", kWhite, 36, false}}},
        {"an unclosed bracket stays as text", "a <b", {{"a <b", kWhite, 36, false}}},
        {"a closing tag with nothing open is dropped", "a</b></color></size>b", {{"ab", kWhite, 36, false}}},
        {"an open tag runs to the end", "<b>all", {{"all", kWhite, 36, true}}},
        {"empty tags leave no empty runs", "<b></b>x", {{"x", kWhite, 36, false}}},
        {"empty text gives no runs", "", {}},
    };
    const TextStyle base{kWhite, 36, false};
    // The same vector goes into every call, so the parser has to replace the runs of the previous
    // case and not add to them.
    std::vector<TextRun> runs;
    for (const ParseCase& c : cases) {
        ParseRichText(c.source, base, runs);
        // This has to be an ASSERT: the loop below indexes c.runs by the size of `runs`, and would
        // read past its end if the parser gave too many.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.what;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.what;
            EXPECT_NEAR(runs[i].style.color.r, c.runs[i].color.r, 1e-6f) << c.what;
            EXPECT_NEAR(runs[i].style.color.g, c.runs[i].color.g, 1e-6f) << c.what;
            EXPECT_NEAR(runs[i].style.color.b, c.runs[i].color.b, 1e-6f) << c.what;
            EXPECT_NEAR(runs[i].style.color.a, c.runs[i].color.a, 1e-6f) << c.what;
            EXPECT_FLOAT_EQ(runs[i].style.size, c.runs[i].size) << c.what;
            EXPECT_EQ(runs[i].style.bold, c.runs[i].bold) << c.what;
        }
    }
}

// The closing tag returns to the bold base, not to regular. Both letters then have the same style,
// so they must be joined into one run.
TEST(RichText, ABoldLabelStaysBoldInsideAndOutsideTags) {
    std::vector<TextRun> runs;
    ParseRichText("a<b>b</b>", {kWhite, 36, true}, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].style.bold);
}

TEST(RichText, PlainTextKeepsTagsAsWritten) {
    std::vector<TextRun> runs;
    PlainText("<b>x</b>", {kWhite, 36, false}, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>x</b>");
}

// Three digits are a short form (#f00 is full red), six leave the alpha at 1 and eight set it.
// Seven digits, digits outside hex, unknown names and empty text give no colour.
TEST(RichText, ParsesColoursInEveryWrittenForm) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    const Case cases[] = {
        {"#ffffff", Color{1, 1, 1, 1}}, {"#000000ff", Color{0, 0, 0, 1}}, {"#f00", Color{1, 0, 0, 1}},
        {"RED", Color{1, 0, 0, 1}},     {"#ggg", std::nullopt},           {"#1234567", std::nullopt},
        {"", std::nullopt},              {"mauve", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseColor(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace engine
