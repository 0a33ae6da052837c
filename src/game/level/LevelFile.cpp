/*
 * Turns the JSON text of a level into a LevelFile, or into error lines when something in it is
 * wrong. LoadLevelFile fetches the text and passes it to ParseLevelFile, which parses it, runs
 * ReadLevel over the document and then checks the area. The Read functions share one
 * JsonFieldReader that collects the errors, and they mostly go on after a bad field so that one
 * run reports as much as it can. An empty error list is what decides success: only then is the
 * level handed out, so half-read values stay in here.
 */
#include "game/level/LevelFile.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/level/DataFileText.h"
#include "game/level/JsonFieldReader.h"
#include "game/level/JsonText.h"
#include "game/level/LevelAreaCheck.h"
#include "game/level/LevelList.h"
#include "game/level/LevelTrackChecks.h"
#include "game/level/PieceTemplates.h"

namespace {

using nlohmann::json;

// A first bound on single values. In x and z the area check later holds placed objects to the much
// smaller kMaxLevelReach; for the height of a position this is the only limit.
constexpr double kMaxCoordinate = 10000;
constexpr double kMaxSize = 1000;
constexpr double kMaxScale = 100;
constexpr double kMaxDegrees = 360;
// Together these two limits would still allow 500 * 200 = 100000 tiles, which is why the level's
// total has a cap of its own.
constexpr int kMaxPieces = 500;
constexpr int kMaxTilesPerPiece = 200;
// Every tile is a few objects and a physics body; far past this a level takes seconds to build.
constexpr size_t kMaxTilesPerLevel = 1000;
// Largest size of a teleport number in either direction: 1 to 999 forwards, -999 to -1 backwards.
constexpr int kMaxTeleport = 999;
constexpr int kMaxTargetHolders = 100;
constexpr int kMaxTargetsPerHolder = 8;
constexpr int kMaxOpponents = 7;
constexpr double kMaxOpponentDelay = 10;  // s
constexpr int kMaxGroundIndex = 1000000;
constexpr int kMaxStartIndex = 1000;
constexpr int kMaxNameLength = 64;

std::string Child(const std::string& path, std::string_view key) { return JsonPointerChild(path, key); }
std::string Child(const std::string& path, size_t index) { return JsonPointerIndex(path, index); }

std::string Printable(std::string_view text) { return PrintableText(text); }

// A required vector field read into `out`; false (its error line written) when it is missing or out of range.
bool ReadRequiredVector(JsonFieldReader& r, const json& obj, const std::string& path, const char* key, double lo,
                        double hi, engine::Vector3& out, bool loOpen = false) {
    const json* v = r.Required(obj, path, key);
    if (!v) return false;
    auto value = r.Vector(*v, Child(path, key), lo, hi, loOpen);
    if (value) out = *value;
    return value.has_value();
}

// An optional vector field: `out` keeps its default when the key is absent.
bool ReadOptionalVector(JsonFieldReader& r, const json& obj, const std::string& path, const char* key, double lo,
                        double hi, engine::Vector3& out, bool loOpen = false) {
    const json* v = JsonFieldReader::Optional(obj, key);
    // An absent key counts as success, so callers can join the result into their `ok` without a
    // special case.
    if (!v) return true;
    auto value = r.Vector(*v, Child(path, key), lo, hi, loOpen);
    if (value) out = *value;
    return value.has_value();
}

// An optional "rotation": Euler degrees, each within a full turn either way.
bool ReadRotation(JsonFieldReader& r, const json& obj, const std::string& path, engine::Vector3& out) {
    return ReadOptionalVector(r, obj, path, "rotation", -kMaxDegrees, kMaxDegrees, out);
}

// "position" (required) and "rotation" (optional) of an object standing in the level.
std::optional<LevelPlacement> ReadPlacement(JsonFieldReader& r, const json& j, const std::string& path) {
    if (!r.Object(j, path, {"position", "rotation"})) return std::nullopt;
    LevelPlacement p;
    bool ok = true;
    // The read stands left of `&& ok` on purpose: with the operands swapped, a first failure would
    // skip the later reads, and their errors would only show up on the next run. The same pattern
    // is used in the functions below.
    ok = ReadRequiredVector(r, j, path, "position", -kMaxCoordinate, kMaxCoordinate, p.position) && ok;
    ok = ReadRotation(r, j, path, p.eulerAngles) && ok;
    return ok ? std::optional(p) : std::nullopt;
}

// The match is exact and case-sensitive, so "normal" gives nothing and the caller reports it as
// unknown.
std::optional<TileType> ParseTileType(std::string_view s) {
    if (s == "Normal") return TileType::Normal;
    if (s == "PositiveTeleport") return TileType::PositiveTeleport;
    if (s == "NegativeTeleport") return TileType::NegativeTeleport;
    return std::nullopt;
}

// Unlike the piece reader, this one stops at the first problem, because the type decides how the
// number is judged. A tile therefore gives one error of its own at a time.
std::optional<TileData> ReadTile(JsonFieldReader& r, const json& j, const std::string& path) {
    if (!r.Object(j, path, {"type", "number"})) return std::nullopt;
    const json* typeValue = r.Required(j, path, "type");
    if (!typeValue) return std::nullopt;
    auto typeName = r.String(*typeValue, Child(path, "type"));
    if (!typeName) return std::nullopt;
    auto type = ParseTileType(*typeName);
    if (!type) {
        r.Error(Child(path, "type"),
                "unknown tile type \"" + Printable(*typeName) + "\" (known: Normal, PositiveTeleport, NegativeTeleport)");
        return std::nullopt;
    }
    TileData tile;
    tile.tileType = *type;
    const json* number = JsonFieldReader::Optional(j, "number");
    const std::string numberPath = Child(path, "number");
    if (*type == TileType::Normal) {
        // Normal tiles are numbered at level load; a number in the file is only a hint for readers.
        if (number) {
            // Even as a hint the number must be an integer in range, or the tile is rejected. When
            // it is absent, tileNumber keeps its default.
            auto n = r.Integer(*number, numberPath, -1000000, 1000000);
            if (!n) return std::nullopt;
            tile.tileNumber = *n;
        }
        return tile;
    }
    if (!number) {
        r.Error(numberPath, "missing required key (a teleport tile needs its number)");
        return std::nullopt;
    }
    // The sign has to agree with the type: a PositiveTeleport with -3 is out of range, and so is a
    // NegativeTeleport with 3. Zero fits neither, so a teleport tile cannot point at no move at
    // all.
    auto n = *type == TileType::PositiveTeleport ? r.Integer(*number, numberPath, 1, kMaxTeleport)
                                                   : r.Integer(*number, numberPath, -kMaxTeleport, -1);
    if (!n) return std::nullopt;
    tile.tileNumber = *n;
    return tile;
}

// Reads one piece and reports as many of its faults as it can before giving up on it. `ok` gathers
// the outcome of each step, and the piece is returned only when none failed, so callers never see
// a partly filled one.
std::optional<LevelPiece> ReadPiece(JsonFieldReader& r, const json& j, const std::string& path) {
    if (!r.Object(j, path,
                  {"template", "parent", "position", "scale", "rotation", "groundIndex", "tiles", "trackScale",
                   "tilesParentPosition", "trackLength", "turn"}))
        return std::nullopt;
    LevelPiece piece;
    bool ok = true;

    if (const json* v = r.Required(j, path, "template")) {
        if (auto name = r.String(*v, Child(path, "template"))) {
            piece.templateName = *name;
            piece.pieceTemplate = FindPieceTemplate(*name);
            if (!piece.pieceTemplate)
                r.Error(Child(path, "template"), "unknown template \"" + Printable(*name) + "\" (known: " +
                                                     std::string(PieceTemplateNames()) + ")");
        }
    }
    // One test covers three failures, a missing key, a value that is not a string and an unknown
    // name, since each of them leaves pieceTemplate null.
    ok = ok && piece.pieceTemplate;

    if (const json* v = r.Required(j, path, "parent")) {
        if (auto parent = r.String(*v, Child(path, "parent"))) {
            bool known = false;
            // kPieceParents is also the list of groups the level builder creates. A piece under
            // another name would match no group and would not be built.
            for (std::string_view p : kPieceParents) known = known || p == *parent;
            if (known) piece.parentName = *parent;
            else r.Error(Child(path, "parent"), "unknown parent \"" + Printable(*parent) +
                                                    "\" (known: StartTrack, Track, FinishTrack)");
            ok = ok && known;
        } else {
            ok = false;
        }
    } else {
        ok = false;
    }

    ok = ReadRequiredVector(r, j, path, "position", -kMaxCoordinate, kMaxCoordinate, piece.position) && ok;
    ok = ReadOptionalVector(r, j, path, "scale", 0, kMaxScale, piece.scale, true) && ok;
    ok = ReadRotation(r, j, path, piece.eulerAngles) && ok;

    if (const json* v = r.Required(j, path, "groundIndex")) {
        auto g = r.Integer(*v, Child(path, "groundIndex"), 0, kMaxGroundIndex);
        if (g) piece.groundIndex = *g;
        ok = ok && g;
    } else {
        ok = false;
    }

    // Without a known template the kind is only a placeholder that lets the reading go on. The
    // tile and turn checks below test pieceTemplate as well, so a misspelt template does not also
    // bring misleading errors about tiles or turns.
    const PieceKind kind = piece.pieceTemplate ? piece.pieceTemplate->kind : PieceKind::Ground;
    const std::string kindName = piece.pieceTemplate ? std::string(piece.pieceTemplate->name) : "this";
    // The order of the next steps matters: the template's default goes in first, a trackScale in
    // the file may replace it, and only then is its z taken as the default trackLength. A piece
    // with trackScale z 20 and no trackLength gets 20, whatever the template says.
    if (piece.pieceTemplate) piece.trackScale = piece.pieceTemplate->defaultTrackScale;
    ok = ReadOptionalVector(r, j, path, "trackScale", 0, kMaxSize, piece.trackScale, true) && ok;
    ok = ReadOptionalVector(r, j, path, "tilesParentPosition", -kMaxCoordinate, kMaxCoordinate,
                            piece.tilesParentPosition) && ok;
    piece.trackLength = piece.trackScale.z;
    if (const json* v = JsonFieldReader::Optional(j, "trackLength")) {
        // The builder divides this length evenly among the tiles: 20 units with 10 tiles puts them
        // 2 apart.
        auto l = r.Number(*v, Child(path, "trackLength"), 0, kMaxSize, true);
        if (l) piece.trackLength = static_cast<float>(*l);
        ok = ok && l;
    }

    const json* tiles = JsonFieldReader::Optional(j, "tiles");
    const std::string tilesPath = Child(path, "tiles");
    if (kind == PieceKind::TileTrack && piece.pieceTemplate) {
        if (!tiles) {
            r.Error(tilesPath, "missing required key (a TileTrack piece carries tiles)");
            ok = false;
        } else if (tiles->is_array() && tiles->empty()) {
            r.Error(tilesPath, "a TileTrack piece needs at least one tile");
            ok = false;
        } else if (r.Array(*tiles, tilesPath, 1, kMaxTilesPerPiece)) {
            // A bad tile does not end the loop, so later ones are still checked. The tiles kept
            // may then be out of step with the file's, but the piece is dropped in that case.
            for (size_t i = 0; i < tiles->size(); ++i) {
                auto tile = ReadTile(r, (*tiles)[i], Child(tilesPath, i));
                if (tile) piece.tiles.push_back(*tile);
                ok = ok && tile;
            }
        } else {
            ok = false;
        }
    } else if (tiles && piece.pieceTemplate) {
        r.Error(tilesPath, "a " + kindName + " piece carries no tiles");
        ok = false;
    }

    const json* turn = JsonFieldReader::Optional(j, "turn");
    const std::string turnPath = Child(path, "turn");
    if (kind == PieceKind::Turn && piece.pieceTemplate) {
        if (!turn) {
            r.Error(turnPath, "missing required key (a Turn piece needs its direction and end point)");
            ok = false;
        } else if (r.Object(*turn, turnPath, {"direction", "end"})) {
            if (const json* d = r.Required(*turn, turnPath, "direction")) {
                if (auto name = r.String(*d, Child(turnPath, "direction"))) {
                    if (*name == "Left") piece.turn = TurnDirection::Left;
                    else if (*name == "Right") piece.turn = TurnDirection::Right;
                    else {
                        r.Error(Child(turnPath, "direction"),
                                "unknown direction \"" + Printable(*name) + "\" (known: Left, Right)");
                        ok = false;
                    }
                } else {
                    ok = false;
                }
            } else {
                ok = false;
            }
            // Read even when the direction was wrong, so that both faults show in one run. The end
            // point is relative to the piece, as the builder hangs it under the piece's object.
            if (const json* e = r.Required(*turn, turnPath, "end")) {
                auto end = r.Vector(*e, Child(turnPath, "end"), -kMaxCoordinate, kMaxCoordinate);
                if (end) piece.turnEnd = *end;
                ok = ok && end;
            } else {
                ok = false;
            }
        } else {
            ok = false;
        }
    } else if (turn && piece.pieceTemplate) {
        r.Error(turnPath, "only a Turn piece has a turn");
        ok = false;
    }
    return ok ? std::optional(std::move(piece)) : std::nullopt;
}

std::optional<LevelTargetHolder> ReadTargetHolder(JsonFieldReader& r, const json& j, const std::string& path) {
    if (!r.Object(j, path, {"position", "rotation", "targets"})) return std::nullopt;
    LevelTargetHolder holder;
    bool ok = true;
    ok = ReadRequiredVector(r, j, path, "position", -kMaxCoordinate, kMaxCoordinate, holder.placement.position) && ok;
    ok = ReadRotation(r, j, path, holder.placement.eulerAngles) && ok;
    if (const json* v = r.Required(j, path, "targets")) {
        const std::string targetsPath = Child(path, "targets");
        if (r.Array(*v, targetsPath, 1, kMaxTargetsPerHolder)) {
            for (size_t i = 0; i < v->size(); ++i) {
                // Targets are offsets from the holder and not places in the level, hence the
                // tighter kMaxSize bound instead of kMaxCoordinate.
                auto t = r.Vector((*v)[i], Child(targetsPath, i), -kMaxSize, kMaxSize);
                if (t) holder.targets.push_back(*t);
                ok = ok && t;
            }
        } else {
            ok = false;
        }
    } else {
        ok = false;
    }
    return ok ? std::optional(std::move(holder)) : std::nullopt;
}

std::optional<LevelFinish> ReadFinish(JsonFieldReader& r, const json& j, const std::string& path) {
    if (!r.Object(j, path, {"position", "rotation", "size", "chairPoint"})) return std::nullopt;
    LevelFinish finish;
    bool ok = true;
    ok = ReadRequiredVector(r, j, path, "position", -kMaxCoordinate, kMaxCoordinate, finish.placement.position) && ok;
    ok = ReadRotation(r, j, path, finish.placement.eulerAngles) && ok;
    ok = ReadRequiredVector(r, j, path, "size", 0, kMaxSize, finish.size, true) && ok;
    // The chair point has its own position and rotation in the level. It is not relative to the
    // finish, so moving the finish leaves the chair where it was.
    if (const json* v = r.Required(j, path, "chairPoint")) {
        auto c = ReadPlacement(r, *v, Child(path, "chairPoint"));
        if (c) finish.chairPoint = *c;
        ok = ok && c;
    } else {
        ok = false;
    }
    return ok ? std::optional(finish) : std::nullopt;
}

// Returns nothing: a failure shows only as error lines in `r`, and `level` may then be partly
// filled. The caller has to look at the errors before using it. Apart from the root and format
// checks, each section is read whether or not the earlier ones failed.
void ReadLevel(JsonFieldReader& r, const json& root, LevelFile& level) {
    if (!r.Object(root, "",
                  {"format", "name", "startIndex", "pieces", "targetHolders", "finish", "racers", "cameras",
                   "opponents"}))
        return;

    // The format comes first: a file of another version is not read any further.
    if (const json* v = r.Required(root, "", "format")) {
        // A format written as 1.0 is a floating-point number to the library and is refused here,
        // even if its value would match.
        if (!v->is_number_integer()) {
            r.Error("/format", "expected an integer");
            return;
        }
        // Compared as a JSON value and not converted to int first, so a huge number cannot wrap
        // round to the supported version.
        if (!(*v == kLevelFormatVersion)) {
            r.Error("/format", "unsupported format " + v->dump() + " (this game reads format " +
                                   std::to_string(kLevelFormatVersion) + ")");
            return;
        }
    } else {
        return;
    }

    if (const json* v = r.Required(root, "", "name")) {
        if (auto name = r.String(*v, "/name")) {
            // The size is counted in bytes, so a name with letters outside ASCII reaches the limit
            // with fewer than 64 characters. A bad name is still stored below, which does no harm
            // because its error keeps the level from being handed out.
            if (name->empty() || name->size() > kMaxNameLength)
                r.Error("/name", "expected 1 to " + std::to_string(kMaxNameLength) + " characters");
            level.name = *name;
        }
    }
    if (const json* v = JsonFieldReader::Optional(root, "startIndex")) {
        if (auto s = r.Integer(*v, "/startIndex", -kMaxStartIndex, kMaxStartIndex)) level.startIndex = *s;
    }

    if (const json* pieces = r.Required(root, "", "pieces")) {
        if (r.Array(*pieces, "/pieces", 1, kMaxPieces)) {
            // Rejected pieces leave gaps, so a position in level.pieces may differ from the one in
            // the file. If piece 1 of three is broken, this holds {0, 2}, and the second piece
            // kept can still be reported as /pieces/2.
            std::vector<size_t> sourceIndex;
            for (size_t i = 0; i < pieces->size(); ++i) {
                if (auto piece = ReadPiece(r, (*pieces)[i], Child("/pieces", i))) {
                    level.pieces.push_back(std::move(*piece));
                    sourceIndex.push_back(i);
                }
            }
            // Counting from here separates ground index errors from earlier ones. Teleport chains
            // are followed only when those indexes are in order and no piece is missing, as a gap
            // in the track would make the result meaningless; a bad name, for example, does not
            // hold the check back.
            const size_t errorsBefore = r.errorCount();
            CheckGroundIndexes(r, level.pieces, sourceIndex);
            if (r.errorCount() == errorsBefore && level.pieces.size() == pieces->size())
                CheckTeleportChains(r, level.pieces, sourceIndex);
            // Only judged when every piece was read: a broken TileTrack already has its own error.
            if (level.pieces.size() == pieces->size() && level.TileCount() == 0)
                r.Error("/pieces", "the level has no tiles (no TileTrack piece)");
            // Exactly 1000 tiles still pass. Only tiles of accepted pieces are counted, so a file
            // with broken pieces may show this error only once they are mended.
            if (level.TileCount() > kMaxTilesPerLevel)
                r.Error("/pieces", "the level has " + std::to_string(level.TileCount()) + " tiles; a level holds at most " +
                                       std::to_string(kMaxTilesPerLevel));
        }
    }

    // The key may be left out or hold an empty array; either way the level simply has no targets.
    if (const json* holders = JsonFieldReader::Optional(root, "targetHolders")) {
        if (r.Array(*holders, "/targetHolders", 0, kMaxTargetHolders)) {
            for (size_t i = 0; i < holders->size(); ++i)
                if (auto h = ReadTargetHolder(r, (*holders)[i], Child("/targetHolders", i)))
                    level.targetHolders.push_back(std::move(*h));
        }
    }

    if (const json* finish = r.Required(root, "", "finish")) {
        if (auto f = ReadFinish(r, *finish, "/finish")) level.finish = *f;
    }

    if (const json* racers = r.Required(root, "", "racers")) {
        if (r.Object(*racers, "/racers", {"player", "opponents"})) {
            if (const json* p = r.Required(*racers, "/racers", "player"))
                if (auto spot = ReadPlacement(r, *p, "/racers/player")) level.player = *spot;
            // Required, but an empty array is accepted: a level without opponents has to say so.
            if (const json* o = r.Required(*racers, "/racers", "opponents")) {
                if (r.Array(*o, "/racers/opponents", 0, kMaxOpponents)) {
                    for (size_t i = 0; i < o->size(); ++i)
                        if (auto spot = ReadPlacement(r, (*o)[i], Child("/racers/opponents", i)))
                            level.opponents.push_back(*spot);
                }
            }
        }
    }

    // This top-level "opponents" holds the skill settings and is separate from the starting places
    // in /racers/opponents. Each setting left out keeps its default from LevelFile.
    if (const json* skill = JsonFieldReader::Optional(root, "opponents")) {
        if (r.Object(*skill, "/opponents", {"delayAfterStop_s", "smartPercentage_pct"})) {
            if (const json* v = JsonFieldReader::Optional(*skill, "delayAfterStop_s"))
                if (auto d = r.Number(*v, "/opponents/delayAfterStop_s", 0, kMaxOpponentDelay))
                    level.opponentSkill.delayAfterStop = static_cast<float>(*d);
            if (const json* v = JsonFieldReader::Optional(*skill, "smartPercentage_pct"))
                if (auto p = r.Number(*v, "/opponents/smartPercentage_pct", 0, 100))
                    level.opponentSkill.smartPercentage = static_cast<float>(*p);
        }
    }
    if (const json* cameras = r.Required(root, "", "cameras")) {
        if (r.Object(*cameras, "/cameras", {"playerFollow", "winCameraFollow"})) {
            if (const json* p = r.Required(*cameras, "/cameras", "playerFollow"))
                if (auto spot = ReadPlacement(r, *p, "/cameras/playerFollow")) level.playerFollow = *spot;
            if (const json* w = r.Required(*cameras, "/cameras", "winCameraFollow"))
                if (auto spot = ReadPlacement(r, *w, "/cameras/winCameraFollow")) level.winCameraFollow = *spot;
        }
    }
}

}  // namespace

// Pieces that are not tile tracks carry no tiles and add nothing, so 0 means that the level has no
// tile track at all.
size_t LevelFile::TileCount() const {
    size_t n = 0;
    for (const LevelPiece& p : pieces) n += p.tiles.size();
    return n;
}

// The reader writes into result.errors, which is why that list can be tested between the steps.
// `level` is filled on the side and moved into the result only at the end, so a failed load has
// errors and no level.
LevelLoadResult ParseLevelFile(std::string_view text, std::string_view fileName) {
    LevelLoadResult result;
    JsonFieldReader reader(fileName, result.errors);
    const std::optional<json> root = ParseDataFileJson(text, kMaxLevelFileBytes, reader);
    if (!root) return result;
    LevelFile level;
    ReadLevel(reader, *root, level);
    // Judged on a level whose every value was read: positions and sizes are known.
    if (result.errors.empty()) CheckLevelArea(reader, level);
    if (result.errors.empty()) result.level = std::move(level);
    return result;
}

LevelLoadResult LoadLevelFile(const std::filesystem::path& path) {
    LevelLoadResult result;
    const DataFileText file = ReadDataFileText(path, kMaxLevelFileBytes);
    // A file that could not be read gives a single error with an empty pointer, meaning the file
    // as a whole, and nothing is parsed.
    if (!file.text) {
        JsonFieldReader(path.string(), result.errors).Error("", file.reason);
        return result;
    }
    // ParseLevelFile takes views. The text belongs to `file` and the path string lives until the
    // call returns, so both outlast their use.
    return ParseLevelFile(*file.text, path.string());
}
