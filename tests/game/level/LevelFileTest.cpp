// Level files: a valid file reads into the expected data, and each kind of broken file is refused with its line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "LevelFixtures.h"
#include "game/ValidateCommand.h"
#include "game/level/LevelFile.h"
#include "game/level/PieceTemplates.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;



// Going through a JSON value means the text handed to the parser is well formed, so what is tested
// here is the content of a level. Faults in the text itself, such as a key given twice, cannot be
// made this way and are covered by BrokenText.
LevelLoadResult ParseWithPatch(const std::string& patch) {
    json level = json::parse(kBaseLevel);
    // An empty string is not valid JSON and would make json::parse throw, so it stands for no
    // patch and is skipped.
    if (!patch.empty()) level = level.patch(json::parse(patch));
    return ParseLevelFile(level.dump(), "fixture.json");
}

TEST(LevelFileTest, TheBaseFixtureReadsIntoTheExpectedData) {
    const LevelLoadResult result = ParseWithPatch("");
    // Stops here with the errors printed; reading result.level after a refusal would dereference
    // an empty result.
    ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.errors);
    const LevelFile& level = *result.level;
    EXPECT_EQ(level.name, "fixture");
    EXPECT_EQ(level.startIndex, 1);
    ASSERT_EQ(level.pieces.size(), 4u);
    const LevelPiece& tiles = level.pieces[1];
    // Compares pointers: the piece must refer to the same template entry that the lookup by name
    // returns, not to a copy of it.
    EXPECT_EQ(tiles.pieceTemplate, FindPieceTemplate("TileTrack"));
    EXPECT_EQ(tiles.parentName, "Track");
    // A normal tile ends up with the number 0. Its place along the track is worked out later, when
    // the level is built and loaded, not while reading.
    EXPECT_EQ(tiles.tiles, (std::vector<TileData>{{TileType::Normal, 0},
                                                  {TileType::PositiveTeleport, 2},
                                                  {TileType::NegativeTeleport, -2}}));
    EXPECT_FLOAT_EQ(tiles.trackLength, 6);
    const LevelPiece& turn = level.pieces[2];
    EXPECT_EQ(turn.turn, TurnDirection::Right);
    EXPECT_EQ(turn.turnEnd, engine::Vector3(0, 0.4f, 1.5f));
    // The turn piece takes its track scale from its template, so changing that default changes the
    // expected value along with it.
    EXPECT_EQ(turn.trackScale, FindPieceTemplate("Turn")->defaultTrackScale);
    EXPECT_EQ(level.pieces[0].scale, engine::Vector3(1, 1, 1));
    EXPECT_EQ(level.TileCount(), 3u);
    ASSERT_EQ(level.targetHolders.size(), 1u);
    EXPECT_EQ(level.targetHolders[0].targets[0], engine::Vector3(0, 1.5f, 0));
    // Angles stay in degrees, as the file writes them.
    EXPECT_EQ(level.finish.chairPoint.eulerAngles, engine::Vector3(0, 180, 0));
    EXPECT_EQ(level.opponents.size(), 1u);
    EXPECT_EQ(level.winCameraFollow.position, engine::Vector3(0, 2, 11));
}

// A chain is followed from tile to tile until it reaches a normal one. With 50 on the second tile,
// 2 + 50 is clamped to tile 3, whose -2 leads to tile 1, a normal tile, so the chain ends. With
// -40 on the third, the jump is clamped to tile 1 at once.
TEST(LevelFileTest, TeleportChainsThatEndOnANormalTileOrAtAnEndOfTheTrackPass) {
    // Forward into the last tile (clamped) and back onto a normal tile.
    EXPECT_TRUE(ParseWithPatch(R"([{"op": "replace", "path": "/pieces/1/tiles/1/number", "value": 50}])").ok());
    // Back past the start: clamped onto the first tile, which is normal.
    EXPECT_TRUE(ParseWithPatch(R"([{"op": "replace", "path": "/pieces/1/tiles/2/number", "value": -40}])").ok());
}

// The surface is made 8 long here because the fixture gives 6 for both the surface and the track
// length; with 6 left in place, a default taken from the wrong source could not be told apart.
TEST(LevelFileTest, OptionalKeysTakeTheirDefaults) {
    const LevelLoadResult result = ParseWithPatch(R"([
        {"op": "remove", "path": "/startIndex"},
        {"op": "remove", "path": "/targetHolders"},
        {"op": "remove", "path": "/pieces/1/trackLength"},
        {"op": "replace", "path": "/pieces/1/trackScale", "value": [3, 0.5, 8]}])");
    ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.errors);
    // The fixture also says 1, so this shows that a missing key is accepted and yields the same
    // start.
    EXPECT_EQ(result.level->startIndex, 1);
    EXPECT_TRUE(result.level->targetHolders.empty());
    EXPECT_FLOAT_EQ(result.level->pieces[1].trackLength, 8);  // the surface's length
    // An empty optional means that the level does not set the value, which is different from
    // setting it to 0.
    EXPECT_FALSE(result.level->opponentSkill.delayAfterStop) << "the opponents race as the tuning file says";
    EXPECT_FALSE(result.level->opponentSkill.smartPercentage);
}

// The root key opponents holds the skill settings; the starting spots of the opponents are under
// racers.
TEST(LevelFileTest, ALevelMayMakeItsOpponentsSlowerOrSmarter) {
    const LevelLoadResult result = ParseWithPatch(
        R"([{"op": "add", "path": "/opponents", "value": {"delayAfterStop_s": 1.5, "smartPercentage_pct": 20}}])");
    ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.errors);
    // value_or(-1) turns a missing value into a plain mismatch, where dereferencing an empty
    // optional would be undefined. The numbers are kept in the units named by their keys: 20
    // percent is stored as 20, not as 0.2.
    EXPECT_FLOAT_EQ(result.level->opponentSkill.delayAfterStop.value_or(-1), 1.5f);
    EXPECT_FLOAT_EQ(result.level->opponentSkill.smartPercentage.value_or(-1), 20.0f);
}

// One way to break the fixture, with the complete output it must produce. The name becomes part of
// the test's name, so it must be unique and made of letters and digits.
struct BrokenCase {
    const char* name;
    // An add brings in an unknown or misplaced key, a remove leaves out a required one, and a
    // replace gives a bad value. A replace with the empty path swaps the whole document.
    const char* patch;  // a JSON Patch applied to the base fixture
    // The full list in the order reported, not a sample: an additional line fails the case just as
    // a missing one does.
    std::vector<std::string> lines;
};

class BrokenLevel : public ::testing::TestWithParam<BrokenCase> {};

// Comparing the whole list also keeps one mistake from causing follow-up errors. An unknown
// template, for example, must give its own line and nothing about tiles or turns that depend on
// the template.
TEST_P(BrokenLevel, IsRefusedWithExactlyItsErrorLines) {
    const LevelLoadResult result = ParseWithPatch(GetParam().patch);
    EXPECT_FALSE(result.ok());
    // The order is the reader's own. Dumping a json value writes object keys sorted, which puts
    // cameras before pieces, yet the case with several errors expects the pieces' lines first.
    EXPECT_EQ(result.errors, GetParam().lines);
}

// Some expected lines hold a rule. In a path, ~1 stands for a slash and ~0 for a tilde, so the key
// a/b~c is shown as a~1b~0c. A round bracket leaves the bound out: a scale of 0 fails (0, 100].
// The index 18446744073709551615 does not fit a signed 64-bit integer and must be printed as
// written, not wrapped to -1. A shared groundIndex is reported at the later piece. Two teleports
// that send a racer back and forth give one line, at the first of them.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenLevel,
    ::testing::Values(
        BrokenCase{"UnknownRootKey", R"([{"op": "add", "path": "/colour", "value": 1}])",
                   {"fixture.json: /colour: unknown key"}},
        BrokenCase{"UnknownTileKey", R"([{"op": "add", "path": "/pieces/1/tiles/0/kind", "value": 1}])",
                   {"fixture.json: /pieces/1/tiles/0/kind: unknown key"}},
        BrokenCase{"KeyNeedingPointerEscapes", R"([{"op": "add", "path": "/a~1b~0c", "value": 1}])",
                   {"fixture.json: /a~1b~0c: unknown key"}},
        BrokenCase{"WrongTypeOfTileType", R"([{"op": "replace", "path": "/pieces/1/tiles/0/type", "value": 0}])",
                   {"fixture.json: /pieces/1/tiles/0/type: expected a string"}},
        BrokenCase{"UnknownTileType", R"([{"op": "replace", "path": "/pieces/1/tiles/0/type", "value": "Lava"}])",
                   {"fixture.json: /pieces/1/tiles/0/type: unknown tile type \"Lava\" (known: Normal, "
                    "PositiveTeleport, NegativeTeleport)"}},
        BrokenCase{"PositionNotThreeNumbers", R"([{"op": "replace", "path": "/pieces/0/position", "value": [1, 2]}])",
                   {"fixture.json: /pieces/0/position: expected an array of 3 numbers"}},
        BrokenCase{"PositionComponentNotANumber",
                   R"([{"op": "replace", "path": "/pieces/0/position/2", "value": "far"}])",
                   {"fixture.json: /pieces/0/position/2: expected a number"}},
        BrokenCase{"CoordinateOutOfRange", R"([{"op": "replace", "path": "/pieces/0/position/0", "value": 1e6}])",
                   {"fixture.json: /pieces/0/position/0: 1e+06 is out of range [-10000, 10000]"}},
        BrokenCase{"ZeroScale", R"([{"op": "add", "path": "/pieces/0/scale", "value": [1, 0, 1]}])",
                   {"fixture.json: /pieces/0/scale/1: 0 is out of range (0, 100]"}},
        BrokenCase{"RotationBeyondAFullTurn", R"([{"op": "add", "path": "/pieces/0/rotation", "value": [0, 400, 0]}])",
                   {"fixture.json: /pieces/0/rotation/1: 400 is out of range [-360, 360]"}},
        BrokenCase{"GroundIndexNotAnInteger", R"([{"op": "replace", "path": "/pieces/0/groundIndex", "value": 1.5}])",
                   {"fixture.json: /pieces/0/groundIndex: expected an integer"}},
        BrokenCase{"NegativeGroundIndex", R"([{"op": "replace", "path": "/pieces/0/groundIndex", "value": -1}])",
                   {"fixture.json: /pieces/0/groundIndex: -1 is out of range [0, 1000000]"}},
        BrokenCase{"HugeUnsignedGroundIndex",
                   R"([{"op": "replace", "path": "/pieces/0/groundIndex", "value": 18446744073709551615}])",
                   {"fixture.json: /pieces/0/groundIndex: 18446744073709551615 is out of range [0, 1000000]"}},
        BrokenCase{"DuplicateGroundIndex", R"([{"op": "replace", "path": "/pieces/3/groundIndex", "value": 1}])",
                   {"fixture.json: /pieces/3/groundIndex: groundIndex 1 is already used by /pieces/1"}},
        BrokenCase{"UnknownTemplate", R"([{"op": "replace", "path": "/pieces/0/template", "value": "../../etc/passwd"}])",
                   {"fixture.json: /pieces/0/template: unknown template \"../../etc/passwd\" (known: TileTrack, "
                    "Ground, Turn)"}},
        BrokenCase{"UnknownParent", R"([{"op": "replace", "path": "/pieces/0/parent", "value": "Sky"}])",
                   {"fixture.json: /pieces/0/parent: unknown parent \"Sky\" (known: StartTrack, Track, FinishTrack)"}},
        BrokenCase{"MissingTemplate", R"([{"op": "remove", "path": "/pieces/2/template"}])",
                   {"fixture.json: /pieces/2/template: missing required key"}},
        BrokenCase{"PositiveTeleportWithNegativeNumber",
                   R"([{"op": "replace", "path": "/pieces/1/tiles/1/number", "value": -2}])",
                   {"fixture.json: /pieces/1/tiles/1/number: -2 is out of range [1, 999]"}},
        BrokenCase{"NegativeTeleportWithZero", R"([{"op": "replace", "path": "/pieces/1/tiles/2/number", "value": 0}])",
                   {"fixture.json: /pieces/1/tiles/2/number: 0 is out of range [-999, -1]"}},
        BrokenCase{"TeleportWithoutNumber", R"([{"op": "remove", "path": "/pieces/1/tiles/1/number"}])",
                   {"fixture.json: /pieces/1/tiles/1/number: missing required key (a teleport tile needs its number)"}},
        BrokenCase{"TileTrackWithEmptyTiles", R"([{"op": "replace", "path": "/pieces/1/tiles", "value": []}])",
                   {"fixture.json: /pieces/1/tiles: a TileTrack piece needs at least one tile"}},
        BrokenCase{"LevelWithNoTiles", R"([{"op": "remove", "path": "/pieces/1"}])",
                   {"fixture.json: /pieces: the level has no tiles (no TileTrack piece)"}},
        BrokenCase{"TilesOnPlainGround", R"([{"op": "add", "path": "/pieces/0/tiles", "value": [{"type": "Normal"}]}])",
                   {"fixture.json: /pieces/0/tiles: a Ground piece carries no tiles"}},
        BrokenCase{"TurnWithoutTurnRecord", R"([{"op": "remove", "path": "/pieces/2/turn"}])",
                   {"fixture.json: /pieces/2/turn: missing required key (a Turn piece needs its direction and end "
                    "point)"}},
        BrokenCase{"UnknownTurnDirection", R"([{"op": "replace", "path": "/pieces/2/turn/direction", "value": "Up"}])",
                   {"fixture.json: /pieces/2/turn/direction: unknown direction \"Up\" (known: Left, Right)"}},
        BrokenCase{"TurnOnATilePiece",
                   R"([{"op": "add", "path": "/pieces/1/turn", "value": {"direction": "Left", "end": [0, 0, 0]}}])",
                   {"fixture.json: /pieces/1/turn: only a Turn piece has a turn"}},
        BrokenCase{"NoFinish", R"([{"op": "remove", "path": "/finish"}])", {"fixture.json: /finish: missing required key"}},
        BrokenCase{"NoChairPoint", R"([{"op": "remove", "path": "/finish/chairPoint"}])",
                   {"fixture.json: /finish/chairPoint: missing required key"}},
        BrokenCase{"FinishWithoutSize", R"([{"op": "replace", "path": "/finish/size", "value": [3, 0, 1]}])",
                   {"fixture.json: /finish/size/1: 0 is out of range (0, 1000]"}},
        BrokenCase{"HolderWithoutTargets", R"([{"op": "replace", "path": "/targetHolders/0/targets", "value": []}])",
                   {"fixture.json: /targetHolders/0/targets: expected 1 to 8 entries, found 0"}},
        BrokenCase{"NoPlayerSpot", R"([{"op": "remove", "path": "/racers/player"}])",
                   {"fixture.json: /racers/player: missing required key"}},
        BrokenCase{"TooManyOpponents",
                   R"([{"op": "replace", "path": "/racers/opponents", "value": [{"position": [0,0,0]},{"position": [0,0,0]},
                       {"position": [0,0,0]},{"position": [0,0,0]},{"position": [0,0,0]},{"position": [0,0,0]},
                       {"position": [0,0,0]},{"position": [0,0,0]}]}])",
                   {"fixture.json: /racers/opponents: expected 0 to 7 entries, found 8"}},
        BrokenCase{"NoWinCamera", R"([{"op": "remove", "path": "/cameras/winCameraFollow"}])",
                   {"fixture.json: /cameras/winCameraFollow: missing required key"}},
        BrokenCase{"OtherFormat", R"([{"op": "replace", "path": "/format", "value": 2}])",
                   {"fixture.json: /format: unsupported format 2 (this game reads format 1)"}},
        BrokenCase{"NoFormat", R"([{"op": "remove", "path": "/format"}])", {"fixture.json: /format: missing required key"}},
        BrokenCase{"EmptyName", R"([{"op": "replace", "path": "/name", "value": ""}])",
                   {"fixture.json: /name: expected 1 to 64 characters"}},
        BrokenCase{"OpponentsTooSmart", R"([{"op": "add", "path": "/opponents", "value": {"smartPercentage_pct": 101}}])",
                   {"fixture.json: /opponents/smartPercentage_pct: 101 is out of range [0, 100]"}},
        BrokenCase{"OpponentsUnknownKey", R"([{"op": "add", "path": "/opponents", "value": {"speed": 2}}])",
                   {"fixture.json: /opponents/speed: unknown key"}},
        BrokenCase{"StartIndexOutOfRange", R"([{"op": "replace", "path": "/startIndex", "value": 5000}])",
                   {"fixture.json: /startIndex: 5000 is out of range [-1000, 1000]"}},
        BrokenCase{"SeveralErrorsInDocumentOrder",
                   R"([{"op": "add", "path": "/pieces/0/extra", "value": 1},
                       {"op": "replace", "path": "/pieces/2/groundIndex", "value": 1},
                       {"op": "remove", "path": "/cameras/playerFollow"}])",
                   {"fixture.json: /pieces/0/extra: unknown key",
                    "fixture.json: /pieces/2/groundIndex: groundIndex 1 is already used by /pieces/1",
                    "fixture.json: /cameras/playerFollow: missing required key"}},
        BrokenCase{"TeleportsSendingARacerBackAndForth",
                   R"([{"op": "replace", "path": "/pieces/1/tiles/2/number", "value": -1},
                       {"op": "replace", "path": "/pieces/1/tiles/1/number", "value": 1}])",
                   {"fixture.json: /pieces/1/tiles/1/number: teleports starting here never end: the chain comes back "
                    "to this tile"}},
        BrokenCase{"OpponentFarFromTheTrack",
                   R"([{"op": "replace", "path": "/racers/opponents/0/position", "value": [9999, 0.5, -4]}])",
                   {"fixture.json: /racers/opponents/0: reaches 10004 units from the origin in x or z; a level must "
                    "lie within 500 (the scenery around a level is sized to its area)"}},
        BrokenCase{"PieceFarFromTheTrack", R"([{"op": "replace", "path": "/pieces/1/position", "value": [0, 0, 9990]}])",
                   {"fixture.json: /pieces/1: reaches 9997 units from the origin in x or z; a level must lie within "
                    "500 (the scenery around a level is sized to its area)"}},
        BrokenCase{"PieceStretchedFarOut", R"([{"op": "add", "path": "/pieces/1/scale", "value": [100, 1, 100]}])",
                   {"fixture.json: /pieces/1: reaches 621 units from the origin in x or z; a level must lie within "
                    "500 (the scenery around a level is sized to its area)"}},
        BrokenCase{"TargetFarOutInItsHolder",
                   R"([{"op": "replace", "path": "/targetHolders/0/targets/0", "value": [0, 0, 999]}])",
                   {"fixture.json: /targetHolders/0: reaches 1007 units from the origin in x or z; a level must lie "
                    "within 500 (the scenery around a level is sized to its area)"}},
        BrokenCase{"RootNotAnObject", R"([{"op": "replace", "path": "", "value": [1, 2]}])",
                   {"fixture.json: /: expected an object"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Holds raw text rather than a patch, because these faults are lost or impossible once a document
// has become a JSON value: an object there keeps one entry for a key, and a cut-off text never
// becomes a value at all.
struct TextCase {
    const char* name;
    std::string text;
    // The first error line alone; further lines may follow it.
    std::string line;
};

class BrokenText : public ::testing::TestWithParam<TextCase> {};

// Not compared as a whole list, since a short text such as one with just a format and an odd key
// also lacks the required keys of a level and draws errors for those.
TEST_P(BrokenText, IsRefusedAndItsFirstLineSaysWhy) {
    const LevelLoadResult result = ParseLevelFile(GetParam().text, "t.json");
    // Guards the errors[0] below, which would read past the end of an empty list.
    ASSERT_FALSE(result.errors.empty());
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.errors[0], GetParam().line);
}

// The syntax cases carry the JSON library's own message, so a change in its wording shows up here.
// Columns count from 1: the truncated text has 13 characters and the error is at column 14, just
// past its end. A repeated key is reported with its full path, array indices included. The escaped
// newline in a key is decoded by the parser and then printed as \x0a, so that one error stays on
// one output line.
INSTANTIATE_TEST_SUITE_P(
    Texts, BrokenText,
    ::testing::Values(
        TextCase{"Empty", "", "t.json: /: not valid JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; "
                              "expected '[', '{', or a literal"},
        TextCase{"Truncated", "{\"format\": 1,",
                 "t.json: /: not valid JSON: parse error at line 1, column 14: syntax error while parsing object key - unexpected end of input; "
                 "expected string literal"},
        TextCase{"KeyGivenTwice", "{\"format\": 1, \"format\": 1}", "t.json: /format: key given twice in one object"},
        TextCase{"KeyGivenTwiceDeepInside",
                 "{\"pieces\": [{}, {\"tiles\": [{}, {\"type\": \"Normal\", \"type\": \"Normal\"}]}]}",
                 "t.json: /pieces/1/tiles/1/type: key given twice in one object"},
        TextCase{"NumberTooLargeForADouble", "{\"format\": 1e400}",
                 "t.json: /: not valid JSON: number overflow parsing '1e400'"},
        TextCase{"ControlBytesInAKeyStayOnOneLine", "{\"format\": 1, \"a\\nb\": 0}", "t.json: /a\\x0ab: unknown key"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Six added pieces of 200 tiles and the fixture's own three make 6 * 200 + 3 = 1203, over the
// limit of 1000. A single line is expected, so the limit applies to the level's total and 200
// tiles in one piece are accepted.
TEST(LevelFileTest, ALevelWithMoreTilesThanTheGameBuildsQuicklyIsRefused) {
    json level = json::parse(kBaseLevel);
    // A copy, so filling it with tiles leaves the fixture's own piece in the level with its three.
    json piece = level["pieces"][1];
    piece["tiles"] = json::array();
    for (int i = 0; i < 200; ++i) piece["tiles"].push_back({{"type", "Normal"}});
    for (int i = 0; i < 6; ++i) {
        // Gives the six pieces the indices 10 to 15, clear of the fixture's; a repeated index
        // would add error lines of its own and hide what is tested.
        piece["groundIndex"] = 10 + i;
        level["pieces"].push_back(piece);
    }
    const LevelLoadResult result = ParseLevelFile(level.dump(), "fixture.json");
    EXPECT_EQ(result.errors, std::vector<std::string>{"fixture.json: /pieces: the level has 1203 tiles; a level holds at "
                                                      "most 1000"});
}

TEST(LevelFileTest, OversizedTextIsRefusedBeforeParsing) {
    // One byte over the limit, and nothing but spaces. If the text reached the parser, the error
    // would be about invalid JSON instead of the size, so the message shows which check came
    // first.
    const std::string text(kMaxLevelFileBytes + 1, ' ');
    const LevelLoadResult result = ParseLevelFile(text, "big.json");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0], "big.json: /: the file is larger than 4194304 bytes");
}

// Runs the command against real files in a temporary folder and catches its two output streams
// separately: results for valid files are expected in out, errors in err.
class ValidateCommand : public ::testing::Test {
protected:
    const test_support::TempFolder dir{"validate"};
    // Returns the path as the string to pass to the command, which is also how the command begins
    // its output lines. Writing a name again replaces the earlier content; the level list test
    // relies on that.
    std::string Write(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the command reads it.
        std::ofstream(path) << text;
        return path.string();
    }
    // Both keep what earlier runs in the same test wrote, so a test with several runs clears err
    // before it compares again.
    std::ostringstream out, err;
};

// Each valid file gives one line, in the order of the arguments, and nothing goes to the error
// stream.
TEST_F(ValidateCommand, ExitsZeroWhenEveryFileIsValid) {
    const std::string a = Write("a.json", kBaseLevel);
    const std::string b = Write("b.json", kBaseLevel);
    EXPECT_EQ(RunValidateCommand({a, b}, out, err), 0);
    EXPECT_EQ(out.str(), a + ": ok\n" + b + ": ok\n");
    EXPECT_EQ(err.str(), "");
}

// A broken file must not stop the run: the valid one is still reported as ok and the missing one
// after it still gets its error.
TEST_F(ValidateCommand, ExitsOneAndPrintsEachErrorWhenAnyFileIsBroken) {
    const std::string good = Write("good.json", kBaseLevel);
    const std::string bad = Write("bad.json", "{\"format\": 1}");
    // This path is never written, so opening it has to fail.
    const std::string missing = (dir / "missing.json").string();
    EXPECT_EQ(RunValidateCommand({good, bad, missing}, out, err), 1);
    EXPECT_EQ(out.str(), good + ": ok\n");
    const std::string errors = err.str();
    // Searched for rather than compared in full, because a file with just a format lacks several
    // other keys too. For the missing file the text after the colon is left open, as the reason is
    // not pinned down here.
    EXPECT_NE(errors.find(bad + ": /name: missing required key\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find(bad + ": /finish: missing required key\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find(missing + ": /: cannot read the file: "), std::string::npos) << errors;
}

// The kind of file must be checked before reading. Opening a pipe for reading normally waits until
// something opens it for writing, and /dev/zero never comes to an end, so a command that tried to
// read either would hang instead of failing.
TEST_F(ValidateCommand, AFileThatIsNotARegularFileIsOneErrorLineAndNeverRead) {
    const std::filesystem::path fifo = dir / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path zero = dir / "zero.json";
    // The link shows that the file it leads to is what counts, not the link itself.
    std::filesystem::create_symlink("/dev/zero", zero);
    // Both paths go into one run, so the second line also shows that the first refusal does not
    // end the run.
    EXPECT_EQ(RunValidateCommand({fifo.string(), zero.string()}, out, err), 1);
    EXPECT_EQ(err.str(), fifo.string() + ": /: cannot read the file: it is not a regular file\n" + zero.string() +
                             ": /: cannot read the file: it is not a regular file\n");
}

// The list is checked in stages, with one thing put right between runs. First a skip index is
// outside the list, then a named file is absent, and at last both are in order.
TEST_F(ValidateCommand, TheLevelListIsCheckedAsAListAndForTheFilesItNames) {
    Write("a.json", kBaseLevel);
    const std::string list = Write("levels.json", R"({"format": 1, "levels": ["a.json", "gone.json"], "skip": [0, 5]})");
    EXPECT_EQ(RunValidateCommand({list}, out, err), 1);
    // Two levels allow the indices 0 and 1, so 5 is refused while 0 passes. The absent gone.json
    // is not mentioned yet: the named files are looked for once the list itself is valid.
    EXPECT_EQ(err.str(), list + ": /skip/1: level index 5 is out of range [0, 1]\n");
    // Without this, the next comparison would still see the line from the first run.
    err.str("");
    // Replaces the list with one that has no skip key, which is optional, so that the check of the
    // named files is reached.
    Write("levels.json", R"({"format": 1, "levels": ["a.json", "gone.json"]})");
    EXPECT_EQ(RunValidateCommand({list}, out, err), 1);
    EXPECT_EQ(err.str(), list + ": /levels/1: \"gone.json\" is not a file in the list's folder\n");
    err.str("");
    // Puts the named file beside the list, in the folder where the names are looked up.
    Write("gone.json", kBaseLevel);
    EXPECT_EQ(RunValidateCommand({list}, out, err), 0) << err.str();
    // A single line for three runs: the failed ones wrote nothing to out, and the levels named by
    // the list get no line of their own.
    EXPECT_EQ(out.str(), list + ": ok\n");
}

// Status 2 keeps a wrong call apart from status 1, which means that a file was refused. A script
// can so tell the two cases apart without reading the text.
TEST_F(ValidateCommand, ExitsTwoWithoutFiles) {
    EXPECT_EQ(RunValidateCommand({}, out, err), 2);
    EXPECT_EQ(err.str(), "usage: tileleap validate FILE...\n");
}

}  // namespace
