/*
 * Plays a recording back by running the app one frame at a time and comparing what the game does
 * with what was written down. The constructor restores the recorded start, builds the scene and
 * hooks itself into the engine; RunFrame then feeds each frame's input and time, and the frame-end
 * hook compares the level and the whole seconds. CheckEnd compares the result after the last
 * frame. Every difference goes through Differ, and once mismatch_ is filled no further frame runs.
 * The destructor takes the hooks out again, because they point into this object.
 */
#include "game/replay/RaceReplay.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "game/GameInterface.h"
#include "game/GameScene.h"
#include "game/SimulateAutopilot.h"
#include "game/level/JsonText.h"
#include "subsystems/ui/PauseShortcuts.h"

namespace {

std::string Hex(uint64_t hash) { return fmt::format("{:016x}", hash); }

// A separator goes in only once text holds something, so two names give "player, opponent 1" and
// an empty list gives "nobody".
std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "nobody" : text;
}

// The map iterates in key order, so equal counts always print alike, for example "opponent 1 3,
// player 5".
std::string Listed(const std::map<std::string, int>& counts) {
    std::string text;
    for (const auto& [name, count] : counts) text += fmt::format("{}{} {}", text.empty() ? "" : ", ", name, count);
    return text.empty() ? "none" : text;
}

}  // namespace

RaceReplay::RaceReplay(const Recording& recording, engine::HeadlessApp& app)
    : recording_(recording), app_(app), script_(recording, app.input()) {
    // The run's start as recorded: its settings, its seed just before the scene, its fixed step.
    engine::Settings& settings = engine::Settings::Get();
    // Settings, fixed step and seed all have to be in place before the scene is built below; a
    // random draw between the seeding and the scene would shift every later draw.
    for (const auto& [key, value] : recording.settings) settings.SetInt(key, value);
    engine::Time::SetFixedDeltaTime(recording.fixedStep);
    engine::Random::InitState(recording.seed);
    GameSceneOptions options;
    // Recorded levels count from 1 and the option from 0: a recorded 3 becomes 2, and a recorded 0
    // becomes -1.
    options.startLevel = recording.startLevel - 1;
    options.levelChangeFade = recording.fade;
    game_ = std::make_unique<GameScene>(app.engine(), options);
    trace_.Attach(*game_);
    if (recording.autoplay) {
        // The autopilot aims as it did; its taps are in the recording.
        GameAssets& a = game_->assets();
        // Runs at each level load, so a level loaded again gets its autopilot too. The reference
        // to the assets stays valid because game_ owns them.
        a.onLevelLoaded->AddListener([this, &a] {
            if (engine::GameObject* level = game_->currentLevel()) AttachAutopilot(*level, a.isGamePlayStarted);
        });
    }
    engine::Input::SetBackend(&script_);
    engine::Engine& engine = app.engine();
    // The earlier handler is moved into the new one and still runs first. In a frame the script
    // marks as left, the game is then paused, provided the interface has pause shortcuts.
    engine.onFrameStart = [this, before = std::move(engine.onFrameStart)] {
        if (before) before();
        if (!script_.leaves()) return;
        if (PauseShortcuts* pause = game_->interface()->pauseShortcuts) pause->PauseForLeave();
    };
    // Drawing is skipped in frames the script marks as not drawn; the rest of the frame still
    // runs.
    engine.onRender = [this, draw = std::move(engine.onRender)] {
        if (script_.draws() && draw) draw();
    };
    // Unlike the two hooks above, this one replaces the earlier handler without calling it.
    engine.onFrameEnd = [this] { EndFrame(); };
}

RaceReplay::~RaceReplay() {
    engine::Engine& engine = app_.engine();
    // The hooks capture this, so they must be gone before the members are destroyed.
    engine.onFrameStart = nullptr;
    engine.onFrameEnd = nullptr;
    engine.onRender = nullptr;
    // Puts the app's input back only while the script is still installed; a backend set by someone
    // else since then stays.
    if (engine::Input::backend() == &script_) engine::Input::SetBackend(&app_.input());
    game_.reset();  // the scene's objects refer to the assets the game scene owns
}

bool RaceReplay::RunFrame() {
    if (!mismatch_.empty() || frame_ >= recording_.result.frames) return false;
    // The script must move to this frame first, because frameTime() on the next line is read from
    // it.
    script_.BeginFrame(frame_);
    app_.RunFrames(1, script_.frameTime());
    // Counted up only after the hooks ran: during the frame frame_ is an index from 0, afterwards
    // a count. With 3 recorded frames the calls return true, true, false, and the third also runs
    // CheckEnd.
    ++frame_;
    if (mismatch_.empty() && frame_ == recording_.result.frames) CheckEnd();
    return mismatch_.empty() && frame_ < recording_.result.frames;
}

void RaceReplay::EndFrame() {
    if (!mismatch_.empty()) return;
    trace_.EndFrame(frame_);
    // The level is checked before the seconds, so a wrong level is reported as such and not as a
    // differing hash.
    if (!levelChecked_ && trace_.levelPlace() >= 0) CheckLevel();
    while (const std::optional<SecondHash> second = trace_.TakeSecond()) CheckSecond(*second);
}

void RaceReplay::CheckLevel() {
    levelChecked_ = true;
    const int number = trace_.levelPlace() + 1;
    const std::vector<std::string>& listed = game_->catalog().listed;
    // A number beyond the catalog's list leaves the file name empty instead of reading past the
    // end.
    const std::string file = number <= static_cast<int>(listed.size()) ? listed[static_cast<size_t>(number - 1)] : "";
    if (number == recording_.levelNumber && file == recording_.levelFile) return;
    Differ(1, fmt::format("/level: the recording raced level {} ({}), the replay's game brought level {} ({})",
                          recording_.levelNumber, PrintableText(recording_.levelFile), number, file));
}

void RaceReplay::CheckSecond(const SecondHash& replayed) {
    if (secondsChecked_ >= recording_.seconds.size()) {
        Differ(recording_.resultLine, fmt::format("the replay reached second {} (frame {}), past the recording's "
                                                  "last hash", replayed.second, replayed.frame));
        return;
    }
    const RecordedSecond& recorded = recording_.seconds[secondsChecked_];
    // The second's own number needs no comparison: the reader accepts only 1, 2, 3 and so on, and
    // the trace counts the same way, so equal places mean equal seconds.
    if (recorded.hash.frame != replayed.frame || recorded.hash.hips != replayed.hips) {
        Differ(recorded.line,
               fmt::format("second {} differs: recorded in frame {} with hips hash {}, replayed in frame {} with {}: "
                           "the replay no longer follows the recording (an event edited, or another build's game)",
                           recorded.hash.second, recorded.hash.frame, Hex(recorded.hash.hips), replayed.frame,
                           Hex(replayed.hips)));
        return;
    }
    ++secondsChecked_;
}

void RaceReplay::CheckEnd() {
    // A recorded level number of 0 expects no arrival, so only a positive one can be missing.
    if (!levelChecked_ && recording_.levelNumber > 0) {
        Differ(1, fmt::format("/level: the recorded level {} ({}) never arrived in the replay", recording_.levelNumber,
                              PrintableText(recording_.levelFile)));
        return;
    }
    if (secondsChecked_ < recording_.seconds.size()) {
        const RecordedSecond& missed = recording_.seconds[secondsChecked_];
        Differ(missed.line, fmt::format("second {} (frame {}) never came: the replay's game time stopped short of it",
                                        missed.hash.second, missed.hash.frame));
        return;
    }
    // A verdict freezes its own frame count: if the replay is decided in frame index 99 it holds
    // 100 frames, which differs from a recording that ran 120.
    replayed_ = trace_.decided() ? trace_.result() : trace_.Unfinished(frame_);
    const RaceResult& recorded = recording_.result;
    const int line = recording_.resultLine;
    if (replayed_.outcome != recorded.outcome || replayed_.frames != recorded.frames) {
        Differ(line, fmt::format("/result/outcome: recorded {} after {} frames, replayed {} after {}",
                                 recorded.outcome, recorded.frames, replayed_.outcome, replayed_.frames));
    } else if (replayed_.winner != recorded.winner) {
        Differ(line, fmt::format("/result/winner: recorded {}, replayed {}", recorded.winner, replayed_.winner));
    } else if (replayed_.standings != recorded.standings) {
        Differ(line, fmt::format("/result/standings: recorded {}, replayed {}", Listed(recorded.standings),
                                 Listed(replayed_.standings)));
    } else if (replayed_.landings != recorded.landings) {
        Differ(line, fmt::format("/result/landings: recorded {}, replayed {}", Listed(recorded.landings),
                                 Listed(replayed_.landings)));
    }
}

void RaceReplay::Differ(int line, const std::string& reason) {
    // Later differences are dropped, since they may only follow from the first.
    if (mismatch_.empty()) mismatch_ = fmt::format("{}: line {}: {}", PrintableText(recording_.path), line, reason);
    app_.RequestQuit();
}

std::string RaceReplay::Summary() const {
    const Recording& r = recording_;
    std::string text = fmt::format("replay of {}: level {} ({}), seed {}, {} frames\n", PrintableText(r.path),
                                   r.levelNumber, PrintableText(r.levelFile), r.seed, frame_);
    // Written from the recording alone, so this text holds only after a full run that left
    // mismatch_ empty.
    if (r.levelNumber > 0) text += "  level: the recorded level arrived\n";
    if (r.seconds.empty())
        text += "  hips: no whole second of game time to compare\n";
    else
        text += fmt::format("  hips: every racer's hips hashed alike at each of the {} seconds (1 to {})\n",
                            secondsChecked_, r.seconds.back().hash.second);
    text += fmt::format("  result: {}; winner {}; standings {}; landings {}\n", replayed_.outcome, replayed_.winner,
                        Listed(replayed_.standings), Listed(replayed_.landings));
    return text;
}
