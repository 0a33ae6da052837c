/*
 * Turns the text of a recording into a Recording, or into one message naming the file and line of
 * the first problem. ParseRecording cuts the text into lines of JSON and hands the first to Header
 * and the others to Body, which passes each on as an event, a second's hash or the result. The
 * Reader carries what must agree across lines: the last frame seen, what is pressed, and whether
 * the result has come. A recording counts as complete only once its result line was accepted, and
 * nothing may follow that line.
 */
#include "game/replay/RecordingFile.h"

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <set>

#include "engine/io/FileBytes.h"
#include "engine/time/Time.h"
#include "game/level/JsonFieldReader.h"
#include "game/level/JsonText.h"
#include "game/replay/RecordingFormat.h"

namespace {

using json = nlohmann::json;
using Kind = RecordedEvent::Kind;

// s, the clock's cap on a frame (as the float the clock holds: a little over a third)
constexpr double kMaxFrameTime = engine::Time::kMaximumDeltaTime;
// Bounds positions on both sides of zero and screen sizes from above. Whole pixels up to this size
// are held exactly by a float.
constexpr double kMaxPixels = 1e6;
// Also the upper bound for the numbers of seconds and for landing counts.
constexpr int kMaxFrame = 100000000;

// Ties an event's name in the file to its kind and to the fields it carries. A new kind needs a
// row in the table below and a case in Reader::Event.
struct EventShape {
    const char* name;
    Kind kind;
    std::initializer_list<std::string_view> fields;  // besides "f" and "e"
};
const EventShape kShapes[] = {
    {"dt", Kind::FrameTime, {"s"}},
    {"screen", Kind::Screen, {"w", "h"}},
    {"down", Kind::Down, {"x", "y"}},
    {"up", Kind::Up, {}},
    {"move", Kind::Move, {"x", "y"}},
    {"touch", Kind::Touch, {"id", "phase", "x", "y"}},
    {"key", Kind::Key, {"key", "down"}},
    {"pad", Kind::Pad, {"connected"}},
    {"button", Kind::Button, {"button", "down"}},
    {"axis", Kind::Axis, {"axis", "value"}},
    {"leave", Kind::Leave, {}},
    {"nodraw", Kind::NoDraw, {}},
};

// `text` between single quotes, made printable (built by appending: GCC 12 warns falsely on a chain of + here).
std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    quoted += PrintableText(text);
    quoted += "'";
    return quoted;
}

// An object of integers (the settings, the landings), each within [lo, hi].
template <class Map>
void IntegerMap(JsonFieldReader& fields, const json& j, const std::string& path, int64_t lo, int64_t hi, Map& out) {
    if (!j.is_object()) {
        fields.Error(path, "expected an object");
        return;
    }
    // A bad value is reported under its own path, such as "/settings/volume", and left out, while
    // the other entries are still read.
    for (const auto& [key, value] : j.items())
        if (const auto v = fields.Integer(value, JsonPointerChild(path, key), lo, hi)) out[key] = *v;
}

// Reads one file line by line; the first problem ends the reading.
class Reader {
public:
    // The path is made printable once here, since it opens every message.
    Reader(const std::string& path, Recording& out) : path_(PrintableText(path)), out_(out) {}

    const std::string& error() const { return error_; }
    bool failed() const { return !error_.empty(); }
    // Keeps the first reason only; later calls change nothing.
    void Fail(int line, const std::string& reason) {
        if (error_.empty()) error_ = path_ + ": line " + std::to_string(line) + ": " + reason;
    }

    void Header(const json& j, int line);
    void Body(const json& j, int line);
    // Lines count from 1, so a resultLine of 0 means that no result was accepted yet.
    bool sawResult() const { return out_.resultLine > 0; }

private:
    // The field reader for one line, its messages "FILE: line N: /field: reason".
    JsonFieldReader Fields(int line) { return JsonFieldReader(path_ + ": line " + std::to_string(line), errors_); }
    // True while the line's fields read well; otherwise keeps the first problem (its text names the file and line).
    bool Take() {
        // The field readers of all lines append to the same errors_, which is never emptied. That
        // works because ParseRecording stops after the first line that fails.
        if (errors_.empty()) return true;
        if (error_.empty()) error_ = errors_.front();
        return false;
    }
    std::optional<bool> Bool(JsonFieldReader& fields, const json& obj, std::string_view key);
    std::optional<std::string> Choice(JsonFieldReader& fields, const json& obj, std::string_view key,
                                      std::initializer_list<std::string_view> choices);
    void Event(const json& j, int line, int frame);
    void Second(const json& j, int line, int frame);
    void Result(const json& j, int line);
    bool Frame(JsonFieldReader& fields, const json& j, int line, int& outFrame);
    void CheckState(const RecordedEvent& e);

    std::string path_;
    Recording& out_;
    std::vector<std::string> errors_;
    std::string error_;
    // Shared by events and seconds, so both must follow one common frame order.
    int lastFrame_ = 0;
    int lastFrameLine_ = 0;
    // What the events have pressed so far: a second press without a release between is no recording's.
    bool pointerHeld_ = false;
    std::array<bool, static_cast<size_t>(engine::KeyCode::Count)> keys_{};
    std::array<bool, static_cast<size_t>(engine::GamepadButton::Count)> buttons_{};
    std::set<int> fingersDown_;
};

// Gives no value for a missing or wrongly typed field. Callers put a default in its place and
// depend on Take() to refuse the line afterwards.
std::optional<bool> Reader::Bool(JsonFieldReader& fields, const json& obj, std::string_view key) {
    const json* v = fields.Required(obj, "", key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) {
        fields.Error(JsonPointerChild("", key), "expected true or false");
        return std::nullopt;
    }
    return v->get<bool>();
}

std::optional<std::string> Reader::Choice(JsonFieldReader& fields, const json& obj, std::string_view key,
                                          std::initializer_list<std::string_view> choices) {
    const json* v = fields.Required(obj, "", key);
    std::optional<std::string> text = v ? fields.String(*v, JsonPointerChild("", key)) : std::nullopt;
    if (!text) return std::nullopt;
    for (std::string_view choice : choices)
        if (*text == choice) return text;
    // The message lists what would have been accepted, for example "'slow' is none of fixed,
    // measured".
    std::string known;
    for (std::string_view choice : choices) known += (known.empty() ? "" : ", ") + std::string(choice);
    fields.Error(JsonPointerChild("", key), Quoted(*text).append(" is none of ") + known);
    return std::nullopt;
}

void Reader::Header(const json& j, int line) {
    JsonFieldReader fields = Fields(line);
    // The key must be known to exist before the lookup below, because indexing a const json object
    // with a missing key is undefined.
    if (!j.is_object() || !j.contains(recording_format::kFormatKey)) {
        Fail(line, std::string("not a race recording: its first line has no \"") + recording_format::kFormatKey +
                       "\" field");
        return;
    }
    // The two versions first: a recording of another build or format is refused for that, whatever else it holds.
    const json& format = j[recording_format::kFormatKey];
    // The type is tested first because get would throw on a string, for instance. The dump in the
    // message shows whatever stood there, number or not.
    if (!format.is_number_integer() || format.get<int64_t>() != recording_format::kVersion) {
        Fail(line, std::string("\"") + recording_format::kFormatKey + "\": recording format " +
                       PrintableText(format.dump()) + ", this build reads format " +
                       std::to_string(recording_format::kVersion));
        return;
    }
    const json* version = fields.Required(j, "", "version");
    // Only a version that is a string and differs is refused here; one of another type falls
    // through to the field reader, which reports it with its path.
    if (version && version->is_string() && version->get<std::string>() != TILELEAP_VERSION) {
        Fail(line, "\"version\": recorded by tileleap " + PrintableText(version->get<std::string>()) +
                       ", this is tileleap " TILELEAP_VERSION "; a race replays only on the version that recorded it");
        return;
    }
    // The defaults given through value_or here and below never reach a caller: a field that can't
    // be read leaves an error, Take() turns it into a failure, and the half-filled recording is
    // dropped.
    if (version) out_.version = fields.String(*version, "/version").value_or("");
    // The full set of header keys; a field added to the format has to be named here as well as
    // read below.
    fields.Object(j, "", {recording_format::kFormatKey, "version", "seed", "level", "startLevel", "frameTime",
                          "fixedStep", "frameTimes", "autoplay", "fade", "settings"});
    if (const json* seed = fields.Required(j, "", "seed")) {
        // The seed spans the whole unsigned 32-bit range. Here -1 and 1.5 fail the type test, and
        // 4294967296 fails the limit before the cast could cut it down to 0.
        if (seed->is_number_unsigned() && seed->get<uint64_t>() <= 0xFFFFFFFFull)
            out_.seed = static_cast<uint32_t>(seed->get<uint64_t>());
        else
            fields.Error("/seed", "expected a whole number from 0 to 4294967295");
    }
    const json* level = fields.Required(j, "", "level");
    // The two inner fields are looked up only once "level" is known to be an object. The number
    // may be 0, which the replay takes as no level expected.
    if (level && fields.Object(*level, "/level", {"number", "file"})) {
        if (const json* n = fields.Required(*level, "/level", "number"))
            out_.levelNumber = fields.Integer(*n, "/level/number", 0, 1000000).value_or(0);
        if (const json* file = fields.Required(*level, "/level", "file"))
            out_.levelFile = fields.String(*file, "/level/file").value_or("");
    }
    if (const json* start = fields.Required(j, "", "startLevel"))
        out_.startLevel = fields.Integer(*start, "/startLevel", 0, 1000000).value_or(0);
    if (const json* dt = fields.Required(j, "", "frameTime"))
        out_.frameTime = static_cast<float>(fields.Number(*dt, "/frameTime", 0, kMaxFrameTime).value_or(0));
    if (const json* step = fields.Required(j, "", "fixedStep"))
        out_.fixedStep = static_cast<float>(fields.Number(*step, "/fixedStep", 0, 1, true).value_or(0));
    // An empty optional equals no string, so an unreadable choice gives false here, and its error
    // still fails the line.
    out_.measuredFrameTimes = Choice(fields, j, "frameTimes", {"fixed", "measured"}) == "measured";
    out_.autoplay = Bool(fields, j, "autoplay").value_or(false);
    const std::optional<std::string> fade = Choice(fields, j, "fade", {"shader", "tween"});
    // Everything but "shader" ends as Tween, including an unreadable value, whose line is refused
    // anyway.
    out_.fade = fade == "shader" ? LevelChangeFade::Shader : LevelChangeFade::Tween;
    if (const json* settings = fields.Required(j, "", "settings"))
        IntegerMap(fields, *settings, "/settings", INT32_MIN, INT32_MAX, out_.settings);
    Take();
}

void Reader::Body(const json& j, int line) {
    // Tested before anything else, so that even a second result line is refused.
    if (sawResult()) {
        Fail(line, "a line after the result line (line " + std::to_string(out_.resultLine) +
                       "), which ends a recording");
        return;
    }
    if (!j.is_object()) {
        Fail(line, "expected an object");
        return;
    }
    // The result carries no "f" of its own, so it has to branch off before Frame asks for one.
    if (j.contains("result")) {
        Result(j, line);
        return;
    }
    JsonFieldReader fields = Fields(line);
    int frame = 0;
    // The frame is read and put in order here for both remaining kinds of line, which then receive
    // it as a plain number.
    if (!Frame(fields, j, line, frame)) return;
    // A line holding "second" is read as a hash even if it has an "e" too.
    if (j.contains("second")) Second(j, line, frame);
    else Event(j, line, frame);
}

bool Reader::Frame(JsonFieldReader& fields, const json& j, int line, int& outFrame) {
    const json* f = fields.Required(j, "", "f");
    const std::optional<int32_t> frame = f ? fields.Integer(*f, "/f", 0, kMaxFrame) : std::nullopt;
    if (!Take() || !frame) return false;
    // Equal frames are fine, since one frame may hold several events and a hash: 12, 12, 15
    // passes, and a following 14 is refused with the line of the 15.
    if (*frame < lastFrame_) {
        Fail(line, "events out of order: frame " + std::to_string(*frame) + " comes after frame " +
                       std::to_string(lastFrame_) + " (line " + std::to_string(lastFrameLine_) + ")");
        return false;
    }
    // Moved on only after the order check, so the message above still names the earlier line.
    lastFrame_ = *frame;
    lastFrameLine_ = line;
    outFrame = *frame;
    return true;
}

// Reads an event in three steps: find its shape by name, fill a RecordedEvent from the fields of
// that shape, then check it against what is already pressed. The event is stored last.
void Reader::Event(const json& j, int line, int frame) {
    JsonFieldReader fields = Fields(line);
    const json* name = fields.Required(j, "", "e");
    const std::optional<std::string> kind = name ? fields.String(*name, "/e") : std::nullopt;
    if (!Take() || !kind) return;
    const EventShape* shape = nullptr;
    for (const EventShape& s : kShapes)
        if (*kind == s.name) shape = &s;
    if (!shape) {
        Fail(line, "/e: " + Quoted(*kind).append(" is no kind of event"));
        return;
    }
    std::vector<std::string_view> known = {"f", "e"};
    // For a "move" the list becomes f, e, x, y.
    known.insert(known.end(), shape->fields.begin(), shape->fields.end());
    fields.Object(j, "", known);
    RecordedEvent e;
    e.kind = shape->kind;
    e.frame = frame;
    e.line = line;
    // Gives 0 for a missing or out-of-range number, leaving the error for the Take() after the
    // switch.
    const auto number = [&](std::string_view key, double lo, double hi) {
        const json* v = fields.Required(j, "", key);
        return static_cast<float>(
            (v ? fields.Number(*v, JsonPointerChild("", key), lo, hi) : std::nullopt).value_or(0));
    };
    const auto position = [&] {
        return engine::Vector2(number("x", -kMaxPixels, kMaxPixels), number("y", -kMaxPixels, kMaxPixels));
    };
    // Looks a name up with the given finder and returns its enum value as an int. The 0 returned
    // on failure is only a filler and is not used, because the error already stands.
    const auto named = [&](std::string_view key, auto find) -> int {
        const json* v = fields.Required(j, "", key);
        const std::optional<std::string> text = v ? fields.String(*v, JsonPointerChild("", key)) : std::nullopt;
        if (!text) return 0;
        const auto found = find(*text);
        if (!found) fields.Error(JsonPointerChild("", key), Quoted(*text).append(" is not one the game knows"));
        return found ? static_cast<int>(*found) : 0;
    };
    switch (e.kind) {
        // A frame longer than the clock's cap could not be replayed at its recorded length, so the
        // reader refuses it.
        case Kind::FrameTime: e.value = number("s", 0, kMaxFrameTime); break;
        // Sizes start at 1, unlike positions, which may also be negative.
        case Kind::Screen: e.at = {number("w", 1, kMaxPixels), number("h", 1, kMaxPixels)}; break;
        case Kind::Down:
        case Kind::Move: e.at = position(); break;
        case Kind::Touch: {
            const json* id = fields.Required(j, "", "id");
            e.finger = (id ? fields.Integer(*id, "/id", 0, 1000) : std::nullopt).value_or(0);
            // The lookup returns an int for every enum alike, so the phase is cast back here.
            e.phase = static_cast<engine::TouchPhase>(named("phase", recording_format::PhaseFromName));
            e.at = position();
            break;
        }
        case Kind::Key:
            e.code = named("key", recording_format::KeyFromName);
            e.on = Bool(fields, j, "down").value_or(false);
            break;
        case Kind::Button:
            e.code = named("button", recording_format::ButtonFromName);
            e.on = Bool(fields, j, "down").value_or(false);
            break;
        case Kind::Axis:
            e.code = named("axis", recording_format::AxisFromName);
            e.value = number("value", -1, 1);
            break;
        case Kind::Pad: e.on = Bool(fields, j, "connected").value_or(false); break;
        // These kinds say everything by their name and frame, so there is nothing more to read.
        case Kind::Up:
        case Kind::Leave:
        case Kind::NoDraw: break;
    }
    // Must come before CheckState, which uses the code as an array index and would otherwise
    // record a press that was never read properly.
    if (!Take()) return;
    CheckState(e);
    // Also reached when CheckState has just failed; the whole recording is then discarded, so the
    // extra event has no effect.
    out_.events.push_back(e);
}

// The recorder writes changes only, so a press of what is already pressed (or a release of what is up) is an edit.
void Reader::CheckState(const RecordedEvent& e) {
    switch (e.kind) {
        case Kind::Down:
        case Kind::Up: {
            const bool down = e.kind == Kind::Down;
            // Held and pressed again, or free and released again, are both the case where the two
            // values are equal. A "down" in frame 3 followed by a "down" in frame 5 fails on the
            // second.
            if (pointerHeld_ == down)
                Fail(e.line, down ? "the pointer is pressed again without a release since its last press"
                                  : "the pointer is released while it is not pressed");
            pointerHeld_ = down;
            break;
        }
        case Kind::Key:
        case Kind::Button: {
            const auto code = static_cast<size_t>(e.code);
            // A reference, so the assignment below updates the array that was picked. Keys and
            // buttons have separate arrays because their codes overlap.
            bool& state = e.kind == Kind::Key ? keys_[code] : buttons_[code];
            if (state == e.on)
                Fail(e.line, std::string(e.kind == Kind::Key ? "the key" : "the button") +
                                 (e.on ? " is pressed again without a release" : " is released while it is up"));
            state = e.on;
            break;
        }
        case Kind::Touch: {
            const bool began = e.phase == engine::TouchPhase::Began;
            const bool ends = e.phase == engine::TouchPhase::Ended || e.phase == engine::TouchPhase::Canceled;
            const bool down = fingersDown_.contains(e.finger);
            // Began needs a finger that is up, and each other phase one that is down. For finger
            // 2, Began, Ended and Began again passes, while a phase other than Began right after
            // the Ended fails.
            if (began == down)
                Fail(e.line, began ? "the finger " + std::to_string(e.finger) + " lands again without lifting"
                                   : "the finger " + std::to_string(e.finger) + " is not down");
            if (began) fingersDown_.insert(e.finger);
            // Canceled frees the finger just as Ended does, so its id can land again later.
            if (ends) fingersDown_.erase(e.finger);
            break;
        }
        default: break;
    }
}

void Reader::Second(const json& j, int line, int frame) {
    JsonFieldReader fields = Fields(line);
    fields.Object(j, "", {"second", "f", "hips"});
    const json* second = fields.Required(j, "", "second");
    std::optional<int32_t> n;
    // Seconds start at 1, as the trace notes its first hash when the clock reaches one second.
    if (second) n = fields.Integer(*second, "/second", 1, kMaxFrame);
    const json* hips = fields.Required(j, "", "hips");
    const std::optional<std::string> hex = hips ? fields.String(*hips, "/hips") : std::nullopt;
    if (!Take() || !n || !hex) return;
    char* end = nullptr;
    const uint64_t hash = std::strtoull(hex->c_str(), &end, 16);
    // strtoull accepts short text and stops quietly at the first character it can't use. The
    // length test therefore catches "ff", and the end pointer catches sixteen characters whose
    // last is a "g".
    if (hex->size() != 16 || *end != '\0') {
        Fail(line, "/hips: " + Quoted(*hex).append(" is not a hash of 16 hexadecimal digits"));
        return;
    }
    // Seconds must run 1, 2, 3 without gaps or repeats. The replay relies on this: it pairs hashes
    // by their place in the list and doesn't compare their numbers.
    const int expected = out_.seconds.empty() ? 1 : out_.seconds.back().hash.second + 1;
    if (*n != expected) {
        Fail(line, "seconds out of order: second " + std::to_string(*n) + " where second " + std::to_string(expected) +
                       " comes next");
        return;
    }
    out_.seconds.push_back({{*n, frame, hash}, line});
}

void Reader::Result(const json& j, int line) {
    JsonFieldReader fields = Fields(line);
    fields.Object(j, "", {"result"});
    const json& r = j["result"];
    // When the value is no object the fields below can't be looked up, so the error is taken at
    // once.
    if (!fields.Object(r, "/result", {"frames", "outcome", "winner", "standings", "landings"})) {
        Take();
        return;
    }
    RaceResult& result = out_.result;
    if (const json* frames = fields.Required(r, "/result", "frames"))
        result.frames = fields.Integer(*frames, "/result/frames", 0, kMaxFrame).value_or(0);
    if (const json* outcome = fields.Required(r, "/result", "outcome"))
        result.outcome = fields.String(*outcome, "/result/outcome").value_or("");
    if (const json* winner = fields.Required(r, "/result", "winner"))
        result.winner = fields.String(*winner, "/result/winner").value_or("");
    // The length is checked before the loop, so at most 1000 names are read.
    if (const json* standings = fields.Required(r, "/result", "standings");
        standings && fields.Array(*standings, "/result/standings", 0, 1000)) {
        for (size_t i = 0; i < standings->size(); ++i)
            result.standings.push_back(
                fields.String((*standings)[i], JsonPointerIndex("/result/standings", i)).value_or(""));
    }
    if (const json* landings = fields.Required(r, "/result", "landings"))
        IntegerMap(fields, *landings, "/result/landings", 0, kMaxFrame, result.landings);
    if (!Take()) return;
    // frames is a count and lastFrame_ an index, so a last event in frame 99 needs at least 100
    // frames. Without events and seconds lastFrame_ is only its starting 0, and a run of 0 frames
    // is allowed.
    if (result.frames <= lastFrame_ && (!out_.events.empty() || !out_.seconds.empty())) {
        Fail(line, "/result/frames: " + std::to_string(result.frames) + " frames, but line " +
                       std::to_string(lastFrameLine_) + " is in frame " + std::to_string(lastFrame_));
        return;
    }
    // Set only after every check passed, as this is what marks the recording complete.
    out_.resultLine = line;
}

}  // namespace

// Works on text already in memory; the path serves only for messages and is kept in the recording
// for the replay's own. Either the recording or the error is returned, not both.
RecordingRead ParseRecording(const std::string& path, std::string_view text) {
    Recording recording;
    recording.path = path;
    Reader reader(path, recording);
    int line = 0;
    size_t at = 0;
    while (at < text.size() && !reader.failed()) {
        // find gives npos on a last line without a newline, and min turns that into the end of the
        // text.
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view body = text.substr(at, end - at);
        // Steps over the newline. For "a\nb" the lines end at 1 and 3, and at becomes 4, which
        // ends the loop. One newline at the very end adds no empty line.
        at = end + 1;
        ++line;
        if (body.empty()) {
            reader.Fail(line, "an empty line");
            break;
        }
        std::vector<JsonIssue> issues;
        const std::optional<json> parsed = ParseJsonText(body, issues);
        // Passing this test is what allows parsed to be dereferenced below.
        if (!issues.empty()) {
            reader.Fail(line, (issues.front().path.empty() ? "" : PrintableText(issues.front().path) + ": ") +
                                  issues.front().reason);
            break;
        }
        if (line == 1) reader.Header(*parsed, line);
        else reader.Body(*parsed, line);
    }
    if (!reader.failed() && line == 0) reader.Fail(1, "the file is empty");
    // A file cut between two lines still parses line by line; only the absent result shows that
    // its end is missing.
    if (!reader.failed() && !reader.sawResult())
        reader.Fail(line, "the recording ends without its result line (cut short?)");
    if (reader.failed()) return {std::nullopt, reader.error()};
    // The reader refers to this recording, so it must not be used after the move.
    return {std::move(recording), {}};
}

RecordingRead ReadRecording(const std::string& path) {
    // The size limit applies while reading, before any parsing.
    const engine::io::FileBytes file = engine::io::ReadFileBytes(path, kMaxRecordingBytes);
    // No line has been read at this point, so the message carries only the path and the reason.
    if (!file.ok()) return {std::nullopt, PrintableText(path) + ": cannot read the recording: " + file.reason};
    return ParseRecording(path, file.bytes);
}
