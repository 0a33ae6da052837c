/*
 * Records a race as lines of JSON while passing the input through to the engine. Each frame Poll
 * reads the real back end and writes what changed since the previous frame, and EndFrame follows
 * with the undrawn-frame note, the trace's second hashes and, once the race is decided, the
 * result. Lines collect in buffer_ and stay there until the header has been written, because the
 * header needs the level and must be the file's first line. A null file_ means the recording is
 * complete; the input still passes through after that. Attach must come before the first frame.
 */
#include "game/replay/RaceRecorder.h"

#include <bit>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/GameInterface.h"
#include "game/GameScene.h"
#include "game/replay/RecordingFormat.h"


namespace {
// Room for a long race's lines before any is written out, and the size past which they are.
constexpr size_t kBufferBytes = 1 << 20;
// Far below the reserved megabyte, so once the header is out the buffer is emptied long before it
// would have to grow.
constexpr size_t kFlushBytes = 1 << 16;
// Every finger a phone tracks: copying a frame's touches then never allocates.
constexpr size_t kFingers = 10;

// Compares bits, not values: 0.0 and -0.0 count as a change, which == would miss, and a NaN equals
// itself, where == would report a change every frame.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool SameBits(engine::Vector2 a, engine::Vector2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }
}  // namespace

std::unique_ptr<RaceRecorder> RaceRecorder::Open(const std::string& path, Run run, std::string& outError) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        outError = "cannot write '" + path + "': " + std::strerror(errno);
        return nullptr;
    }
    // The recorder buffers its lines itself: the stream's own buffer would be allocated at the first write.
    std::setvbuf(file, nullptr, _IONBF, 0);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<RaceRecorder>(new RaceRecorder(file, path, std::move(run)));
}

// lastFrameTime_ starts at the header's frame time, so the first frame gets a dt line only if it
// took a different time.
RaceRecorder::RaceRecorder(std::FILE* file, std::string path, Run run)
    : file_(file), path_(std::move(path)), run_(std::move(run)), lastFrameTime_(run_.frameTime) {
    buffer_.reserve(kBufferBytes);
    previous_.touches.reserve(kFingers);
}

RaceRecorder::~RaceRecorder() {
    if (!file_) return;
    Flush();
    std::fclose(file_);
}

void RaceRecorder::SeedRandomSource() const { engine::Random::InitState(run_.seed); }

void RaceRecorder::Attach(engine::Engine& engine, engine::InputBackend& source, GameScene& game) {
    engine_ = &engine;
    source_ = &source;
    game_ = &game;
    trace_.Attach(game);
    engine::Input::SetBackend(this);
    engine.onFrameEnd = [this] { EndFrame(); };
    // The renderer's hook is moved into the wrapper, so it must be set before Attach; one set
    // later would replace the wrapper, and every frame would be noted as undrawn. Detach leaves
    // the wrapper in place, so the recorder must outlive the last render.
    engine.onRender = [this, draw = std::move(engine.onRender)] {
        drawn_ = true;
        if (draw) draw();
    };
    attached_ = true;
}

void RaceRecorder::NoteLeave() {
    // Poll has already advanced frame_, so between frames it is the index of the frame about to
    // run.
    if (file_) Line("{\"f\":%d,\"e\":\"leave\"}\n", frame_);
}

void RaceRecorder::Detach() {
    if (!attached_) return;
    attached_ = false;
    // If the race was decided, Close has already run and file_ is null. Otherwise frame_ is passed
    // as it stands, the number of frames polled.
    if (file_) Close(trace_.Unfinished(frame_));
    // Gives the input back only if no other back end has taken over since.
    if (engine::Input::backend() == this) engine::Input::SetBackend(source_);
    engine_->onFrameEnd = nullptr;
}

void RaceRecorder::Poll(engine::InputFrame& frame) {
    source_->Poll(frame);
    // Cleared before the frame is drawn; the render hook sets it again, and EndFrame reads it.
    drawn_ = false;
    if (file_) Record(frame);
    // Must come after Record, which writes only the differences from previous_. The first frame is
    // compared with a default InputFrame.
    previous_ = frame;
    ++frame_;
}

void RaceRecorder::Record(const engine::InputFrame& frame) {
    const int f = frame_;
    // The clock has taken this frame's time by now (the engine starts its frame before it reads the input).
    const float dt = engine::Time::unscaledDeltaTime();
    // Nine significant digits are enough for a float to be read back exactly.
    if (!SameBits(dt, lastFrameTime_)) Line("{\"f\":%d,\"e\":\"dt\",\"s\":%.9g}\n", f, dt);
    lastFrameTime_ = dt;
    if (!SameBits(frame.screenSize, previous_.screenSize))
        Line("{\"f\":%d,\"e\":\"screen\",\"w\":%.9g,\"h\":%.9g}\n", f, frame.screenSize.x, frame.screenSize.y);
    RecordPointer(frame);
    for (const engine::Touch& touch : frame.touches) {
        // A finger that has not moved adds nothing, so a resting touch costs no lines.
        if (touch.phase == engine::TouchPhase::Stationary) continue;
        Line("{\"f\":%d,\"e\":\"touch\",\"id\":%d,\"phase\":\"%s\",\"x\":%.9g,\"y\":%.9g}\n", f, touch.fingerId,
             recording_format::PhaseName(touch.phase), touch.position.x, touch.position.y);
    }
    for (int k = 1; k < static_cast<int>(engine::KeyCode::Count); ++k) {
        if (frame.keys[k] == previous_.keys[k]) continue;
        Line("{\"f\":%d,\"e\":\"key\",\"key\":\"%s\",\"down\":%s}\n", f,
             recording_format::KeyName(static_cast<engine::KeyCode>(k)), frame.keys[k] ? "true" : "false");
    }
    RecordGamepad(frame);
}

// The presses and releases since the last frame, in the order they can only have come in (they alternate), then
// where the pointer is. A press carries the frame's position, so a move is written only without one.
void RaceRecorder::RecordPointer(const engine::InputFrame& frame) {
    const int f = frame_;
    bool held = previous_.pointerHeld;
    int presses = frame.pointerPresses, releases = frame.pointerReleases;
    bool pressed = false;
    const auto press = [&] {
        Line("{\"f\":%d,\"e\":\"down\",\"x\":%.9g,\"y\":%.9g}\n", f, frame.pointerPosition.x, frame.pointerPosition.y);
        held = pressed = true;
    };
    const auto release = [&] {
        Line("{\"f\":%d,\"e\":\"up\"}\n", f);
        held = false;
    };
    // Takes presses and releases in turn, starting from the previous frame's state. Held before,
    // with one press and two releases, this writes up, down, up. Counts that cannot alternate are
    // dropped: two presses and no release from an unheld pointer give a single down.
    for (;;) {
        if (!held && presses > 0) {
            --presses;
            press();
        } else if (held && releases > 0) {
            --releases;
            release();
        } else {
            break;
        }
    }
    // A back end whose counts do not alternate still ends where it says the pointer is.
    if (held != frame.pointerHeld) frame.pointerHeld ? press() : release();
    if (!pressed && !SameBits(frame.pointerPosition, previous_.pointerPosition))
        Line("{\"f\":%d,\"e\":\"move\",\"x\":%.9g,\"y\":%.9g}\n", f, frame.pointerPosition.x, frame.pointerPosition.y);
}

// Plugged in before its buttons and axes, pulled out after them: the scripted back end reads them that way.
void RaceRecorder::RecordGamepad(const engine::InputFrame& frame) {
    const int f = frame_;
    const bool changed = frame.gamepadConnected != previous_.gamepadConnected;
    if (changed && frame.gamepadConnected) Line("{\"f\":%d,\"e\":\"pad\",\"connected\":true}\n", f);
    for (int b = 1; b < static_cast<int>(engine::GamepadButton::Count); ++b) {
        if (frame.gamepadButtons[b] == previous_.gamepadButtons[b]) continue;
        Line("{\"f\":%d,\"e\":\"button\",\"button\":\"%s\",\"down\":%s}\n", f,
             recording_format::ButtonName(static_cast<engine::GamepadButton>(b)),
             frame.gamepadButtons[b] ? "true" : "false");
    }
    for (int a = 0; a < static_cast<int>(engine::GamepadAxis::Count); ++a) {
        if (SameBits(frame.gamepadAxes[a], previous_.gamepadAxes[a])) continue;
        Line("{\"f\":%d,\"e\":\"axis\",\"axis\":\"%s\",\"value\":%.9g}\n", f,
             recording_format::AxisName(static_cast<engine::GamepadAxis>(a)), frame.gamepadAxes[a]);
    }
    if (changed && !frame.gamepadConnected) Line("{\"f\":%d,\"e\":\"pad\",\"connected\":false}\n", f);
}

void RaceRecorder::EndFrame() {
    if (!file_) return;
    // Poll has moved the counter on, so the frame now ending is one less.
    const int frame = frame_ - 1;
    if (!drawn_) Line("{\"f\":%d,\"e\":\"nodraw\"}\n", frame);
    trace_.EndFrame(frame);
    // The first frame in which the trace knows the level. The lines buffered until then follow the
    // header into the file.
    if (!headerWritten_ && trace_.levelPlace() >= 0) WriteHeader();
    while (const std::optional<SecondHash> s = trace_.TakeSecond())
        Line("{\"second\":%d,\"f\":%d,\"hips\":\"%016llx\"}\n", s->second, s->frame,
             static_cast<unsigned long long>(s->hips));
    if (trace_.decided()) {
        Close(trace_.result());
        return;
    }
    // Before the header is out nothing may be flushed, or event lines would come first in the
    // file.
    if (headerWritten_ && buffer_.size() > kFlushBytes) Flush();
}

void RaceRecorder::WriteHeader() {
    using json = nlohmann::ordered_json;  // in the order the format's description gives
    const int place = trace_.levelPlace();
    const std::vector<std::string>& listed = game_->catalog().listed;
    // A level outside the catalogue is written as number 0 with an empty file name. Numbers count
    // from 1: place 4 becomes number 5 with the name listed[4].
    const bool known = place >= 0 && place < static_cast<int>(listed.size());
    json settings = json::object();
    for (const auto& [key, value] : run_.settings) settings[key] = value;
    const json header = {
        {recording_format::kFormatKey, recording_format::kVersion},
        {"version", TILELEAP_VERSION},
        {"seed", run_.seed},
        {"level", {{"number", known ? place + 1 : 0}, {"file", known ? listed[static_cast<size_t>(place)] : ""}}},
        {"startLevel", run_.startLevel},
        {"frameTime", run_.frameTime},
        {"fixedStep", engine::Time::fixedDeltaTime()},
        {"frameTimes", run_.measuredFrameTimes ? "measured" : "fixed"},
        {"autoplay", run_.autoplay},
        {"fade", game_->interface()->shaderFade ? "shader" : "tween"},
        {"settings", settings},
    };
    const std::string line = header.dump() + "\n";
    // Goes straight to the file, past the buffer, which may already hold earlier events.
    std::fwrite(line.data(), 1, line.size(), file_);
    headerWritten_ = true;
    Flush();
}

void RaceRecorder::WriteResult(const RaceResult& result) {
    using json = nlohmann::ordered_json;
    json landings = json::object();
    for (const auto& [racer, count] : result.landings) landings[racer] = count;
    // The outer braces matter: a list of key and value pairs becomes an object, while a single
    // bare pair would become a two-element array.
    const json line = {{"result",
                        {{"frames", result.frames},
                         {"outcome", result.outcome},
                         {"winner", result.winner},
                         {"standings", result.standings},
                         {"landings", landings}}}};
    buffer_ += line.dump();
    buffer_ += '\n';
}

void RaceRecorder::Line(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // vsnprintf returns the length the full text needed, not what it stored, so the count is
    // capped at the 255 characters that fit. A longer line would also lose its newline, which is
    // why the header and the result do not come through here.
    if (length > 0) buffer_.append(text, static_cast<size_t>(std::min<int>(length, sizeof text - 1)));
}

void RaceRecorder::Flush() {
    if (!file_ || buffer_.empty()) return;
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
        engine::Log::Error("recording: writing {} failed: {}", path_, std::strerror(errno));
    // Cleared even after a failed write, so those lines are gone and the next flush starts fresh.
    // The capacity stays, so refilling does not allocate.
    buffer_.clear();
}

void RaceRecorder::Close(const RaceResult& result) {
    // A race that ends before its level is known still gets a header, with level number 0.
    if (!headerWritten_) WriteHeader();
    WriteResult(result);
    Flush();
    std::fclose(file_);
    // Marks the recording complete; Poll, EndFrame and the destructor all check it before they
    // write.
    file_ = nullptr;
    written_ = result;
    engine::Log::Info("recording: {} written: {} frames, {}", path_, result.frames, result.outcome);
}
