/*
 * Turns the argument list into a CommandLine or the first error found. The loop takes options and
 * the command word in any order, and only after it is the command known, so rules about which
 * options go together are checked below the loop. ParseInt guards the numbers, and
 * RecordAndReplayProblem holds the rules for recording and replaying. A help or version request
 * replaces the command, but a malformed argument met in the loop still ends the parse with its own
 * message.
 */
#include "game/CommandLine.h"

#include <charconv>
#include <optional>

namespace {

// More workers than this buys nothing on any machine the game is simulated on.
constexpr long long kMostJobs = 256;

// Accepts only a text that is a number from end to end: from_chars stops at the x of "12x", so ptr
// falls short of end, and an empty text or a leading space or plus sign fails outright. `out` may
// already be overwritten when the range test fails, so use it only after true.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && out >= min && out <= max;
}

// Matches exactly, case included, and leaves `out` untouched on false. Help and Version have no
// word here; they come only from options.
bool ParseCommandWord(const std::string& word, Command& out) {
    if (word == "play") out = Command::Play;
    else if (word == "simulate") out = Command::Simulate;
    else if (word == "validate") out = Command::Validate;
    else if (word == "replay") out = Command::Replay;
    else return false;
    return true;
}

// What --record and replay refuse: a recording needs someone to play the race (a person in the window, or the
// autopilot headless), and a replay takes everything else from the recording.
std::optional<std::string> RecordAndReplayProblem(const CommandLine& cl) {
    // The first rule broken supplies the message, so the order matters: replay with --record is
    // told about --record, not given the general refusal at the end.
    if (!cl.recordPath.empty()) {
        if (cl.command != Command::Play) return "--record: only play records a race (replay plays one back)";
        if (!cl.screenshotPath.empty() || cl.printStartup)
            return "--record: a race is recorded in the window or headless, not in a --screenshot or "
                   "--print-startup run";
        if (cl.headless && !cl.autoplay) return "--record: nobody plays a headless race: add --autoplay";
    }
    if (cl.window && cl.command != Command::Replay)
        return "--window: only replay takes it (play opens a window anyway)";
    if (cl.command != Command::Replay) return std::nullopt;
    if (cl.files.empty()) return "replay: needs the recording's FILE";
    if (cl.files.size() > 1) return "replay: one recording at a time";
    // Each field is compared with its value when not given. For frames that is a negative number,
    // because --frames 0 is a valid request; for level, seeds and races it is 0, which their
    // parsing refuses. An option added later is refused by replay only if it is added to this
    // condition.
    const bool more = cl.seed || cl.headless || cl.frames >= 0 || !cl.screenshotPath.empty() || cl.autoplay ||
                      cl.level != 0 || cl.analytics || cl.gles || cl.overlay || cl.printStartup || cl.json ||
                      !cl.levels.empty() || cl.seeds > 0 || cl.randomInput || cl.races > 0;
    if (more) return "replay: takes only FILE, --window and --log-level: the recording holds the rest of the run";
    return std::nullopt;
}

}  // namespace

// The adjacent literals join into one string. The defaults and limits in it are typed by hand, so
// a change such as the screenshot's frame 60, set at the end of ParseCommandLine, has to be
// repeated here.
std::string UsageText() {
    return "usage: tileleap [play|simulate|validate|replay] [options] [FILE...]\n"
           "\n"
           "commands:\n"
           "  play               open the window and play (the default)\n"
           "  simulate           play levels headless with an autopilot and print the results\n"
           "  validate FILE...   check level files and the tuning file (tuning.json); exit 0 only when all\n"
           "                     are valid\n"
           "  replay FILE        play a race recorded with --record again headless and check it bit for bit: the\n"
           "                     hips of every racer each second and the result; exit 0 only on a match\n"
           "\n"
           "options:\n"
           "  --help             show this text\n"
           "  --version          show the version\n"
           "  --log-level LEVEL  what the terminal shows: debug, info, warning, error or off (default warning)\n"
           "  --seed N           seed the random source so that a run can be repeated\n"
           "  --headless         play without a window on the null renderer\n"
           "  --frames N         stop after N frames (simulate: the budget per race, default 5400)\n"
           "  --screenshot PATH  draw the game in a hidden window and write a PNG of frame --frames (default 60);\n"
           "                     saved progress is neither read nor written\n"
           "  --analytics        record progression events to analytics.jsonl in the data folder\n"
           "  --json             simulate: print results as JSON\n"
           "  --levels RANGE     simulate: the levels to play by number, e.g. 3, 1-5 or 2,4-6\n"
           "  --seeds N          simulate: play each level N times, with the seeds S, S+1, ... (S: --seed)\n"
           "  --random-input     simulate: a random finger plays random levels of RANGE; reports races that stall\n"
           "  --races N          simulate --random-input: how many races (default 100)\n"
           "  --jobs N           simulate: play the races on N worker processes at once (default 1), with the\n"
           "                     results a run on one gives\n"
           "  --autoplay         the autopilot plays the player's racer (always so in simulate; play: with --headless\n"
           "                     or --screenshot); with --level or in a picture it plays one level and stays on its\n"
           "                     end panel\n"
           "  --level N          play: start on level N of the list (1 = the first) instead of the saved one\n"
           "  --print-startup    play: open the window, draw the first frame, print how long each start-up step\n"
           "                     took as name_ms=value lines, and exit\n"
           "  --overlay          play: show the development overlay (F1) from the start, also in a --screenshot\n"
           "                     picture (development builds)\n"
           "  --gles             play: draw on OpenGL ES 3.0, as a phone does, instead of desktop OpenGL (without\n"
           "                     a desktop OpenGL context the game takes ES by itself)\n"
           "  --record FILE      play: write the race to FILE as it is played (in the window, or --headless with\n"
           "                     --autoplay), for replay; without --seed the random source's seed is written too\n"
           "  --window           replay: play the recording back in a window at its recorded pace (same check)\n"
           "\n"
           "environment:\n"
           "  TILELEAP_DATA_DIR    folder for settings.json and the log files (default: the platform's data folder)\n"
           "  TILELEAP_ASSETS_DIR  folder of the game's levels, tuning.json and fonts (default: an assets folder\n"
           "                       beside the program or one folder up, else ../share/tileleap from the program's\n"
           "                       folder)\n"
           "  TILELEAP_OVERLAY     1: as --overlay; tuning: also with the tuning panel unfolded\n"
           "\n"
           "exit status: 0 done; 1 the command could not do its job (play, simulate, replay: no assets folder;\n"
           "play: no playable level; simulate: a chosen level did not load, a race timed out or a --jobs worker\n"
           "stopped, --random-input: a race stalled or a position went bad; validate: a file is not valid; replay: the file is no recording\n"
           "this build can play (another version, broken, tampered) or the replay differs from it); 2 bad command\n"
           "line (--record: a file that cannot be written); 3 no display\n";
}

// Expects the arguments without the program's name, since the first plain word is read as the
// command. Each failure returns no command line and a message; success returns the command line
// and an empty message.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    // Declared outside the loop because needValue moves it on past the value it takes.
    size_t i = 0;
    std::optional<Command> word;  // the command word, wherever it stands among the options
    // The later one wins when both are given.
    std::optional<Command> info;  // --help or --version, which win over any command
    // Takes the next argument whatever it looks like, so "--seed -5" reaches the number check and
    // gets its message instead of being reported as an unknown option -5. Null means that the
    // option was the last argument.
    auto needValue = [&](const std::string& option) -> const std::string* {
        if (i + 1 >= args.size()) return nullptr;
        (void)option;
        return &args[++i];
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            info = Command::Help;
        } else if (a == "--version") {
            info = Command::Version;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--analytics") {
            cl.analytics = true;
        } else if (a == "--json") {
            cl.json = true;
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--overlay") {
            cl.overlay = true;
        } else if (a == "--random-input") {
            cl.randomInput = true;
        } else if (a == "--print-startup") {
            cl.printStartup = true;
        } else if (a == "--gles") {
            cl.gles = true;
        } else if (a == "--window") {
            cl.window = true;
        } else if (a == "--worker") {
            cl.worker = true;
        } else if (a == "--log-level" || a == "--seed" || a == "--frames" || a == "--screenshot" || a == "--levels" ||
                   a == "--seeds" || a == "--races" || a == "--level" || a == "--record" || a == "--jobs") {
            const std::string* value = needValue(a);
            if (!value) return {std::nullopt, a + " needs a value"};
            long long n = 0;
            if (a == "--log-level") {
                static const char* kLevels[] = {"debug", "info", "warning", "error", "off"};
                bool known = false;
                for (const char* level : kLevels) known = known || *value == level;
                if (!known) return {std::nullopt, "--log-level: unknown level '" + *value + "'"};
                cl.logLevel = *value;
            } else if (a == "--seed") {
                // Parsed as long long, so 4294967296 is still read correctly and refused by the
                // range; cast straight to 32 bits it would wrap to 0.
                if (!ParseInt(*value, 0, 0xFFFFFFFFll, n))
                    return {std::nullopt, "--seed: '" + *value + "' is not a whole number from 0 to 4294967295"};
                cl.seed = static_cast<uint32_t>(n);
            } else if (a == "--frames") {
                // The upper limit keeps the cast to int exact.
                if (!ParseInt(*value, 0, 100000000, n))
                    return {std::nullopt, "--frames: '" + *value + "' is not a whole number from 0 to 100000000"};
                cl.frames = static_cast<int>(n);
            } else if (a == "--seeds" || a == "--races") {
                constexpr long long kMost = 1000000;
                // Starts at 1 because 0 in seeds or races means that the option was not given.
                if (!ParseInt(*value, 1, kMost, n))
                    return {std::nullopt, a + ": '" + *value + "' is not a whole number from 1 to 1000000"};
                (a == "--seeds" ? cl.seeds : cl.races) = static_cast<int>(n);
            } else if (a == "--jobs") {
                if (!ParseInt(*value, 1, kMostJobs, n))
                    return {std::nullopt, "--jobs: '" + *value + "' is not a whole number from 1 to " +
                                              std::to_string(kMostJobs)};
                cl.jobs = static_cast<int>(n);
            } else if (a == "--screenshot") {
                cl.screenshotPath = *value;
            } else if (a == "--record") {
                // An empty recordPath means no recording, so an empty name would otherwise be
                // dropped without a word.
                if (value->empty()) return {std::nullopt, "--record: needs the recording's file name"};
                cl.recordPath = *value;
            } else if (a == "--level") {
                // Level 0 is the mark for not given, hence the lower limit of 1.
                if (!ParseInt(*value, 1, 1000000, n))
                    return {std::nullopt, "--level: '" + *value + "' is not a level number from 1 to 1000000"};
                cl.level = static_cast<int>(n);
            } else {
                // Only --levels is left here, and its text is stored without checking the range.
                // An option added to the list above needs its own branch before this one, or its
                // value would end up in levels.
                cl.levels = *value;
            }
        } else if (!a.empty() && a[0] == '-') {
            // Comes after the known options, so whatever still starts with a dash is refused, a
            // lone "-" included. An empty argument has no first character to test and goes on to
            // the cases below.
            return {std::nullopt, "unknown option '" + a + "'"};
        } else if (word == Command::Validate || word == Command::Replay) {
            // Files count only after their command word: "validate a.json b.json" collects two,
            // while "a.json validate" stops at a.json as an unknown command.
            cl.files.push_back(a);
        } else if (!word) {
            Command command{};
            if (!ParseCommandWord(a, command)) return {std::nullopt, "unknown command '" + a + "'"};
            word = command;
        } else {
            // Reached when play or simulate is already chosen, as neither takes files: "play
            // simulate" fails on its second word.
            return {std::nullopt, "unexpected argument '" + a + "'"};
        }
    }
    // Without a command word the game is played, so options alone, or no arguments, are enough.
    cl.command = info ? *info : word.value_or(Command::Play);
    if (cl.level != 0 && cl.command != Command::Play)
        return {std::nullopt, "--level: only play starts on a chosen level (simulate takes --levels)"};
    // The frame count is tested against 0, not for being positive, so an explicit --frames 0 is
    // refused as well.
    if (cl.printStartup && !info &&
        (cl.command != Command::Play || cl.headless || !cl.screenshotPath.empty() || cl.frames >= 0))
        return {std::nullopt, "--print-startup: only the windowed play starts this way (it draws one frame: leave out "
                              "--headless, --screenshot and --frames)"};
    if (cl.gles && !info && (cl.command != Command::Play || cl.headless))
        return {std::nullopt, "--gles: only play draws with OpenGL (in a window or a --screenshot; leave out "
                              "--headless)"};
    // The rules run in any case, but their verdict is dropped for help and version: "replay
    // --help" names no recording and still shows the help.
    if (auto problem = RecordAndReplayProblem(cl); problem && !info) return {std::nullopt, *problem};
    // A second in: the first level has come out of its fade.
    if (!cl.screenshotPath.empty() && cl.frames < 0) cl.frames = 60;
    // From here on, frames is negative only if neither --frames nor a screenshot path was given.
    return {cl, {}};
}
