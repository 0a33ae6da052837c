/*
 * Plays races in this process or hands them to worker processes, and holds both ends of the line
 * protocol between the two. On the parent's side PlayOnWorkers writes the requests and ReadAnswer
 * takes the replies apart; on the worker's side RunSimulationWorker reads a request and runs the
 * same PlayRace. A change to the form of either line has to be made at both ends.
 */
#include "game/SimulateWorker.h"

#include <charconv>
#include <istream>
#include <ostream>

#include "game/Simulate.h"
#include "game/WorkerProcesses.h"

namespace {

// "7 1234": two plain numbers, one space between.
bool ReadRequest(const std::string& line, RaceRequest& out) {
    const char* end = line.data() + line.size();
    auto [afterNumber, numberError] = std::from_chars(line.data(), end, out.number);
    // A lone "7" leaves `afterNumber` at the end, so that is tested before the character is read.
    // from_chars skips no spaces, so "7  1234" fails at its second space, and a number too large
    // for its type fails as well.
    if (numberError != std::errc{} || afterNumber == end || *afterNumber != ' ') return false;
    auto [afterSeed, seedError] = std::from_chars(afterNumber + 1, end, out.seed);
    return seedError == std::errc{} && afterSeed == end;
}

std::string Label(const RaceRequest& race) {
    return LevelId(race.number) + " with seed " + std::to_string(race.seed);
}

// A worker's answer line back into a race; the problem when it is not one.
std::string ReadAnswer(const std::string& line, PlayedRace& out) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing.
    nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) return "is not a JSON object";
    auto entry = answer.find("entry");
    auto lines = answer.find("lines");
    if (entry == answer.end() || !entry->is_object()) return "has no \"entry\" object";
    if (lines == answer.end() || !lines->is_string()) return "has no \"lines\" text";
    auto result = entry->find("result");
    if (result == entry->end() || !result->is_string()) return "has no \"entry\"/\"result\" word";
    out.outcome = OutcomeFromWord(result->get<std::string>());
    out.lines = lines->get<std::string>();
    // Moved last, because `result` points into this object.
    out.entry = std::move(*entry);
    return {};
}

}  // namespace

PlayedRace PlayRace(const RaceRequest& race, int framesPerLevel, bool showSeed) {
    const LevelResult result = SimulateLevel(race.number, race.seed, framesPerLevel);
    return {result.outcome, LevelResultToJson(result), FormatRaceLines(result, showSeed)};
}

std::string PlayOnWorkers(const std::vector<RaceRequest>& races, const WorkerOptions& options,
                          const std::function<void(const PlayedRace&)>& onRace) {
    WorkerCommand command;
    command.program = options.program;
    command.args = {"simulate", "--worker", "--frames", std::to_string(options.framesPerLevel),
                    "--seeds", std::to_string(options.seeds), "--log-level", options.logLevel};
    command.jobs = options.jobs;
    std::vector<WorkerTask> tasks;
    tasks.reserve(races.size());
    // One task per race in the same order, so the index handed back below also finds its race in
    // `races`.
    for (const RaceRequest& race : races)
        tasks.push_back({std::to_string(race.number) + " " + std::to_string(race.seed), Label(race)});
    return RunOnWorkers(command, tasks, [&](size_t index, const std::string& line) -> std::string {
        PlayedRace played;
        if (std::string problem = ReadAnswer(line, played); !problem.empty())
            return "the answer for " + Label(races[index]) + " " + problem;
        onRace(played);
        return {};
    });
}

int RunSimulationWorker(int framesPerLevel, int seeds, std::istream& in, std::ostream& out, std::ostream& err) {
    for (std::string line; std::getline(in, line);) {
        RaceRequest race;
        if (!ReadRequest(line, race)) {
            err << "tileleap: simulate --worker: '" << line.substr(0, 80)
                << "' is not a race (a level number, a space and a seed)\n";
            return 2;
        }
        // The seed count serves only to decide whether the text lines name their seed.
        const PlayedRace played = PlayRace(race, framesPerLevel, seeds > 1);
        const nlohmann::json answer = {{"entry", played.entry}, {"lines", played.lines}};
        // dump() escapes the line breaks inside `lines`, so a text of several lines still travels
        // as one. Without the flush the answer could sit in the buffer while the parent waits for
        // it.
        out << answer.dump() << "\n" << std::flush;
    }
    return 0;
}
