#include "game/level/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <ostream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "game/level/JsonText.h"
#include "game/level/PieceTemplates.h"

namespace {

using nlohmann::json;

constexpr double kMaxCoordinate = 10000;
constexpr double kMaxSize = 1000;
constexpr double kMaxScale = 100;
constexpr double kMaxDegrees = 360;
constexpr int kMaxPieces = 500;
constexpr int kMaxTilesPerPiece = 200;
constexpr int kMaxTeleport = 999;
constexpr int kMaxTargetHolders = 100;
constexpr int kMaxTargetsPerHolder = 8;
constexpr int kMaxOpponents = 7;
constexpr int kMaxGroundIndex = 1000000;
constexpr int kMaxStartIndex = 1000;
constexpr int kMaxNameLength = 64;

std::string Child(const std::string& path, std::string_view key) { return JsonPointerChild(path, key); }
std::string Child(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

std::string Printable(std::string_view text) { return PrintableText(text); }

std::string FormatNumber(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Walks the document, collecting every error with the pointer of the value it is about.
class Reader {
public:
    Reader(std::string_view fileName, std::vector<std::string>& errors) : file_(Printable(fileName)), errors_(errors) {}

    void Error(const std::string& path, const std::string& reason) {
        errors_.push_back(file_ + ": " + (path.empty() ? "/" : Printable(path)) + ": " + reason);
    }

    // An object whose keys all come from `known`; unknown keys are reported.
    bool Object(const json& j, const std::string& path, std::initializer_list<std::string_view> known) {
        if (!j.is_object()) {
            Error(path, "expected an object");
            return false;
        }
        for (const auto& [key, value] : j.items()) {
            bool found = false;
            for (std::string_view k : known) found = found || k == key;
            if (!found) Error(Child(path, key), "unknown key");
        }
        return true;
    }

    const json* Required(const json& obj, const std::string& path, std::string_view key) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            Error(Child(path, key), "missing required key");
            return nullptr;
        }
        return &*it;
    }
    static const json* Optional(const json& obj, std::string_view key) {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }

    std::optional<double> Number(const json& j, const std::string& path, double lo, double hi, bool loOpen = false) {
        if (!j.is_number()) {
            Error(path, "expected a number");
            return std::nullopt;
        }
        const double v = j.get<double>();
        const bool below = loOpen ? !(v > lo) : !(v >= lo);
        if (!std::isfinite(v) || below || !(v <= hi)) {
            Error(path, FormatNumber(v) + " is out of range " + (loOpen ? "(" : "[") + FormatNumber(lo) + ", " +
                            FormatNumber(hi) + "]");
            return std::nullopt;
        }
        return v;
    }

    std::optional<int32_t> Integer(const json& j, const std::string& path, int64_t lo, int64_t hi) {
        if (!j.is_number_integer()) {
            Error(path, "expected an integer");
            return std::nullopt;
        }
        // Unsigned values above the signed range are out of range, not wrapped.
        const bool huge = j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX);
        const int64_t v = huge ? INT64_MAX : j.get<int64_t>();
        if (huge || v < lo || v > hi) {
            Error(path, (huge ? std::to_string(j.get<uint64_t>()) : std::to_string(v)) + " is out of range [" +
                            std::to_string(lo) + ", " + std::to_string(hi) + "]");
            return std::nullopt;
        }
        return static_cast<int32_t>(v);
    }

    std::optional<std::string> String(const json& j, const std::string& path) {
        if (!j.is_string()) {
            Error(path, "expected a string");
            return std::nullopt;
        }
        return j.get<std::string>();
    }

    std::optional<engine::Vector3> Vector(const json& j, const std::string& path, double lo, double hi,
                                          bool loOpen = false) {
        if (!j.is_array() || j.size() != 3) {
            Error(path, "expected an array of 3 numbers");
            return std::nullopt;
        }
        engine::Vector3 v{0, 0, 0};
        bool ok = true;
        for (size_t i = 0; i < 3; ++i) {
            auto c = Number(j[i], Child(path, i), lo, hi, loOpen);
            if (c) v[static_cast<int>(i)] = static_cast<float>(*c);
            ok = ok && c.has_value();
        }
        return ok ? std::optional(v) : std::nullopt;
    }

    // An array of between `minCount` and `maxCount` entries.
    bool Array(const json& j, const std::string& path, size_t minCount, size_t maxCount) {
        if (!j.is_array()) {
            Error(path, "expected an array");
            return false;
        }
        if (j.size() < minCount || j.size() > maxCount) {
            Error(path, "expected " + std::to_string(minCount) + " to " + std::to_string(maxCount) +
                            " entries, found " + std::to_string(j.size()));
            return false;
        }
        return true;
    }

    // "position" (required) and "rotation" (optional) of an object standing in the level.
    std::optional<LevelPlacement> Placement(const json& j, const std::string& path) {
        if (!Object(j, path, {"position", "rotation"})) return std::nullopt;
        LevelPlacement p;
        bool ok = true;
        if (const json* v = Required(j, path, "position")) {
            auto pos = Vector(*v, Child(path, "position"), -kMaxCoordinate, kMaxCoordinate);
            ok = ok && pos;
            if (pos) p.position = *pos;
        } else {
            ok = false;
        }
        ok = ReadRotation(j, path, p.eulerAngles) && ok;
        return ok ? std::optional(p) : std::nullopt;
    }

    bool ReadRotation(const json& obj, const std::string& path, engine::Vector3& out) {
        const json* v = Optional(obj, "rotation");
        if (!v) return true;
        auto r = Vector(*v, Child(path, "rotation"), -kMaxDegrees, kMaxDegrees);
        if (r) out = *r;
        return r.has_value();
    }

    size_t errorCount() const { return errors_.size(); }

private:
    std::string file_;
    std::vector<std::string>& errors_;
};

std::optional<TileType> ParseTileType(std::string_view s) {
    if (s == "Normal") return TileType::Normal;
    if (s == "PositiveTeleport") return TileType::PositiveTeleport;
    if (s == "NegativeTeleport") return TileType::NegativeTeleport;
    return std::nullopt;
}

std::optional<TileData> ReadTile(Reader& r, const json& j, const std::string& path) {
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
    const json* number = Reader::Optional(j, "number");
    const std::string numberPath = Child(path, "number");
    if (*type == TileType::Normal) {
        // Normal tiles are numbered at level load; a number in the file is only a hint for readers.
        if (number) {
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
    auto n = *type == TileType::PositiveTeleport ? r.Integer(*number, numberPath, 1, kMaxTeleport)
                                                   : r.Integer(*number, numberPath, -kMaxTeleport, -1);
    if (!n) return std::nullopt;
    tile.tileNumber = *n;
    return tile;
}

std::optional<LevelPiece> ReadPiece(Reader& r, const json& j, const std::string& path) {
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
    ok = ok && piece.pieceTemplate;

    if (const json* v = r.Required(j, path, "parent")) {
        if (auto parent = r.String(*v, Child(path, "parent"))) {
            bool known = false;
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

    if (const json* v = r.Required(j, path, "position")) {
        auto p = r.Vector(*v, Child(path, "position"), -kMaxCoordinate, kMaxCoordinate);
        if (p) piece.position = *p;
        ok = ok && p;
    } else {
        ok = false;
    }
    if (const json* v = Reader::Optional(j, "scale")) {
        auto s = r.Vector(*v, Child(path, "scale"), 0, kMaxScale, true);
        if (s) piece.scale = *s;
        ok = ok && s;
    }
    ok = r.ReadRotation(j, path, piece.eulerAngles) && ok;

    if (const json* v = r.Required(j, path, "groundIndex")) {
        auto g = r.Integer(*v, Child(path, "groundIndex"), 0, kMaxGroundIndex);
        if (g) piece.groundIndex = *g;
        ok = ok && g;
    } else {
        ok = false;
    }

    const PieceKind kind = piece.pieceTemplate ? piece.pieceTemplate->kind : PieceKind::Ground;
    const std::string kindName = piece.pieceTemplate ? std::string(piece.pieceTemplate->name) : "this";
    if (piece.pieceTemplate) piece.trackScale = piece.pieceTemplate->defaultTrackScale;
    if (const json* v = Reader::Optional(j, "trackScale")) {
        auto s = r.Vector(*v, Child(path, "trackScale"), 0, kMaxSize, true);
        if (s) piece.trackScale = *s;
        ok = ok && s;
    }
    if (const json* v = Reader::Optional(j, "tilesParentPosition")) {
        auto p = r.Vector(*v, Child(path, "tilesParentPosition"), -kMaxCoordinate, kMaxCoordinate);
        if (p) piece.tilesParentPosition = *p;
        ok = ok && p;
    }
    piece.trackLength = piece.trackScale.z;
    if (const json* v = Reader::Optional(j, "trackLength")) {
        auto l = r.Number(*v, Child(path, "trackLength"), 0, kMaxSize, true);
        if (l) piece.trackLength = static_cast<float>(*l);
        ok = ok && l;
    }

    const json* tiles = Reader::Optional(j, "tiles");
    const std::string tilesPath = Child(path, "tiles");
    if (kind == PieceKind::TileTrack && piece.pieceTemplate) {
        if (!tiles) {
            r.Error(tilesPath, "missing required key (a TileTrack piece carries tiles)");
            ok = false;
        } else if (tiles->is_array() && tiles->empty()) {
            r.Error(tilesPath, "a TileTrack piece needs at least one tile");
            ok = false;
        } else if (r.Array(*tiles, tilesPath, 1, kMaxTilesPerPiece)) {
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

    const json* turn = Reader::Optional(j, "turn");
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

std::optional<LevelTargetHolder> ReadTargetHolder(Reader& r, const json& j, const std::string& path) {
    if (!r.Object(j, path, {"position", "rotation", "targets"})) return std::nullopt;
    LevelTargetHolder holder;
    bool ok = true;
    if (const json* v = r.Required(j, path, "position")) {
        auto p = r.Vector(*v, Child(path, "position"), -kMaxCoordinate, kMaxCoordinate);
        if (p) holder.placement.position = *p;
        ok = ok && p;
    } else {
        ok = false;
    }
    ok = r.ReadRotation(j, path, holder.placement.eulerAngles) && ok;
    if (const json* v = r.Required(j, path, "targets")) {
        const std::string targetsPath = Child(path, "targets");
        if (r.Array(*v, targetsPath, 1, kMaxTargetsPerHolder)) {
            for (size_t i = 0; i < v->size(); ++i) {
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

std::optional<LevelFinish> ReadFinish(Reader& r, const json& j, const std::string& path) {
    if (!r.Object(j, path, {"position", "rotation", "size", "chairPoint"})) return std::nullopt;
    LevelFinish finish;
    bool ok = true;
    if (const json* v = r.Required(j, path, "position")) {
        auto p = r.Vector(*v, Child(path, "position"), -kMaxCoordinate, kMaxCoordinate);
        if (p) finish.placement.position = *p;
        ok = ok && p;
    } else {
        ok = false;
    }
    ok = r.ReadRotation(j, path, finish.placement.eulerAngles) && ok;
    if (const json* v = r.Required(j, path, "size")) {
        auto s = r.Vector(*v, Child(path, "size"), 0, kMaxSize, true);
        if (s) finish.size = *s;
        ok = ok && s;
    } else {
        ok = false;
    }
    if (const json* v = r.Required(j, path, "chairPoint")) {
        auto c = r.Placement(*v, Child(path, "chairPoint"));
        if (c) finish.chairPoint = *c;
        ok = ok && c;
    } else {
        ok = false;
    }
    return ok ? std::optional(finish) : std::nullopt;
}

// Each ground index names one place along the track; two pieces claiming one would make the order undefined.
void CheckGroundIndexes(Reader& r, const std::vector<LevelPiece>& read, const std::vector<size_t>& sourceIndex) {
    std::map<int32_t, size_t> seen;
    for (size_t i = 0; i < read.size(); ++i) {
        auto [it, inserted] = seen.emplace(read[i].groundIndex, sourceIndex[i]);
        if (!inserted)
            r.Error(Child(Child(Child("", "pieces"), sourceIndex[i]), "groundIndex"),
                    "groundIndex " + std::to_string(read[i].groundIndex) + " is already used by /pieces/" +
                        std::to_string(it->second));
    }
}

// A teleport chain that comes back to a tile it left would move a racer for ever. Track order as the game builds
// it: TileTrack pieces by groundIndex, tiles in file order except that a tile lying exactly at its piece's origin
// comes first.
void CheckTeleportChains(Reader& r, const std::vector<LevelPiece>& pieces, const std::vector<size_t>& sourceIndex) {
    struct Slot {
        TileData tile;
        size_t piece;  // index in the file
        size_t index;  // index in the piece's tiles
    };
    std::vector<size_t> order;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (!pieces[i].tiles.empty()) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return pieces[a].groundIndex < pieces[b].groundIndex; });
    std::vector<Slot> track;
    for (size_t p : order) {
        const LevelPiece& piece = pieces[p];
        const float spacing = piece.trackLength / static_cast<float>(piece.tiles.size());
        std::vector<size_t> tiles(piece.tiles.size());
        for (size_t i = 0; i < tiles.size(); ++i) tiles[i] = i;
        std::stable_partition(tiles.begin(), tiles.end(), [&](size_t i) {
            const engine::Vector3 local =
                piece.tilesParentPosition + engine::Vector3(0, 0, (static_cast<float>(i) + 0.5f) * spacing);
            return local == engine::Vector3(0, 0, 0);
        });
        for (size_t i : tiles) track.push_back({piece.tiles[i], sourceIndex[p], i});
    }
    const auto tilePath = [](const Slot& s) {
        return "/pieces/" + std::to_string(s.piece) + "/tiles/" + std::to_string(s.index);
    };
    const int64_t last = static_cast<int64_t>(track.size()) - 1;
    for (size_t start = 0; start < track.size(); ++start) {
        if (track[start].tile.tileType == TileType::Normal) continue;
        std::vector<bool> visited(track.size(), false);
        size_t at = start;
        while (track[at].tile.tileType != TileType::Normal && !visited[at]) {
            visited[at] = true;
            at = static_cast<size_t>(std::clamp<int64_t>(static_cast<int64_t>(at) + track[at].tile.tileNumber, 0, last));
        }
        // Report each loop once, at its first tile along the track.
        const bool loopsBack = track[at].tile.tileType != TileType::Normal && at == start;
        const bool firstOfLoop = std::find(visited.begin(), visited.begin() + static_cast<std::ptrdiff_t>(start), true) ==
                                 visited.begin() + static_cast<std::ptrdiff_t>(start);
        if (loopsBack && firstOfLoop)
            r.Error(Child(tilePath(track[start]), "number"), "teleports starting here never end: the chain comes back to this tile");
    }
}

void ReadLevel(Reader& r, const json& root, LevelFile& level) {
    if (!r.Object(root, "",
                  {"format", "name", "startIndex", "pieces", "targetHolders", "finish", "racers", "cameras"}))
        return;

    // The format comes first: a file of another version is not read any further.
    if (const json* v = r.Required(root, "", "format")) {
        if (!v->is_number_integer()) {
            r.Error("/format", "expected an integer");
            return;
        }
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
            if (name->empty() || name->size() > kMaxNameLength)
                r.Error("/name", "expected 1 to " + std::to_string(kMaxNameLength) + " characters");
            level.name = *name;
        }
    }
    if (const json* v = Reader::Optional(root, "startIndex")) {
        if (auto s = r.Integer(*v, "/startIndex", -kMaxStartIndex, kMaxStartIndex)) level.startIndex = *s;
    }

    if (const json* pieces = r.Required(root, "", "pieces")) {
        if (r.Array(*pieces, "/pieces", 1, kMaxPieces)) {
            std::vector<size_t> sourceIndex;
            for (size_t i = 0; i < pieces->size(); ++i) {
                if (auto piece = ReadPiece(r, (*pieces)[i], Child("/pieces", i))) {
                    level.pieces.push_back(std::move(*piece));
                    sourceIndex.push_back(i);
                }
            }
            const size_t errorsBefore = r.errorCount();
            CheckGroundIndexes(r, level.pieces, sourceIndex);
            if (r.errorCount() == errorsBefore && level.pieces.size() == pieces->size())
                CheckTeleportChains(r, level.pieces, sourceIndex);
            // Only judged when every piece was read: a broken TileTrack already has its own error.
            if (level.pieces.size() == pieces->size() && level.TileCount() == 0)
                r.Error("/pieces", "the level has no tiles (no TileTrack piece)");
        }
    }

    if (const json* holders = Reader::Optional(root, "targetHolders")) {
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
                if (auto spot = r.Placement(*p, "/racers/player")) level.player = *spot;
            if (const json* o = r.Required(*racers, "/racers", "opponents")) {
                if (r.Array(*o, "/racers/opponents", 0, kMaxOpponents)) {
                    for (size_t i = 0; i < o->size(); ++i)
                        if (auto spot = r.Placement((*o)[i], Child("/racers/opponents", i)))
                            level.opponents.push_back(*spot);
                }
            }
        }
    }

    if (const json* cameras = r.Required(root, "", "cameras")) {
        if (r.Object(*cameras, "/cameras", {"playerFollow", "winCameraFollow"})) {
            if (const json* p = r.Required(*cameras, "/cameras", "playerFollow"))
                if (auto spot = r.Placement(*p, "/cameras/playerFollow")) level.playerFollow = *spot;
            if (const json* w = r.Required(*cameras, "/cameras", "winCameraFollow"))
                if (auto spot = r.Placement(*w, "/cameras/winCameraFollow")) level.winCameraFollow = *spot;
        }
    }
}

}  // namespace

size_t LevelFile::TileCount() const {
    size_t n = 0;
    for (const LevelPiece& p : pieces) n += p.tiles.size();
    return n;
}

LevelLoadResult ParseLevelFile(std::string_view text, std::string_view fileName) {
    LevelLoadResult result;
    Reader reader(fileName, result.errors);
    if (text.size() > kMaxLevelFileBytes) {
        reader.Error("", "the file is larger than " + std::to_string(kMaxLevelFileBytes) + " bytes");
        return result;
    }
    std::vector<JsonIssue> issues;
    const std::optional<json> root = ParseJsonText(text, issues);
    for (const JsonIssue& issue : issues) reader.Error(issue.path, issue.reason);
    if (!root) return result;
    LevelFile level;
    ReadLevel(reader, *root, level);
    if (result.errors.empty()) result.level = std::move(level);
    return result;
}

LevelLoadResult LoadLevelFile(const std::filesystem::path& path) {
    LevelLoadResult result;
    const std::string name = path.string();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        Reader(name, result.errors).Error("", "cannot read the file: " + ec.message());
        return result;
    }
    if (size > kMaxLevelFileBytes) {
        Reader(name, result.errors).Error("", "the file is larger than " + std::to_string(kMaxLevelFileBytes) + " bytes");
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        // An empty file reads as no characters at all; parsing reports it.
        if (size != 0) {
            Reader(name, result.errors).Error("", "cannot read the file");
            return result;
        }
    }
    return ParseLevelFile(text.str(), name);
}

int RunValidateCommand(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    if (files.empty()) {
        err << "usage: tileleap validate FILE...\n";
        return 2;
    }
    bool allValid = true;
    for (const std::string& file : files) {
        const LevelLoadResult result = LoadLevelFile(file);
        for (const std::string& line : result.errors) err << line << '\n';
        if (result.ok()) out << Printable(file) << ": ok\n";
        allValid = allValid && result.ok();
    }
    return allValid ? 0 : 1;
}
