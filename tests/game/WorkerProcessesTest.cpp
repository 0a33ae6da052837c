// The worker pool behind `simulate --jobs`: answers handed on in the tasks' order whichever worker is quicker, and a
// worker that cannot start, stops or misbehaves ends the run with a message. The workers are small shell loops.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/WorkerProcesses.h"

namespace {

// Each request is "DELAY WORD": the worker sleeps DELAY seconds, so that later tasks overtake earlier ones.
WorkerCommand Shell(const std::string& script, int jobs) { return {"/bin/sh", {"-c", script}, jobs}; }

// Each answer line is the request's word, " from " and the shell's own process id ($$), so a test
// can tell which worker played a task. The loop ends when `read` meets the end of its input.
const char* kEchoWorker = "while read delay word; do sleep $delay; echo \"$word from $$\"; done";

std::vector<WorkerTask> Tasks(const std::vector<std::string>& requests) {
    std::vector<WorkerTask> tasks;
    // The second field is how a failure message names the task: the request "0 a" gives "task '0
    // a'", the text the failure cases below look for.
    for (const std::string& request : requests) tasks.push_back({request, "task '" + request + "'"});
    return tasks;
}

}  // namespace

TEST(WorkerProcessesTest, AnswersComeInTheTasksOrderFromSeveralWorkers) {
    // Task a sleeps 0.3 s while b and c do not sleep at all, so with three workers later answers
    // are ready before the first and have to be held back until a is in.
    const std::vector<WorkerTask> tasks = Tasks({"0.3 a", "0 b", "0 c", "0.2 d", "0 e", "0 f", "0 g"});
    std::vector<std::string> words;
    std::vector<std::string> workers;
    const std::string problem =
        RunOnWorkers(Shell(kEchoWorker, 3), tasks, [&](size_t index, const std::string& answer) -> std::string {
            // words.size() is the number of answers handed on so far, so this fails on a gap, a
            // repeat or a swap.
            EXPECT_EQ(index, words.size());
            words.push_back(answer.substr(0, answer.find(' ')));
            // From "a from 123" the first space ends the word "a" and the last one starts the
            // process id "123".
            workers.push_back(answer.substr(answer.rfind(' ') + 1));
            return {};
        });
    EXPECT_EQ(problem, "");
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
    // std::unique drops only neighbouring duplicates, so the ids must be sorted first; what is
    // left is one entry per worker process.
    std::sort(workers.begin(), workers.end());
    workers.erase(std::unique(workers.begin(), workers.end()), workers.end());
    EXPECT_EQ(workers.size(), 3u) << "three workers shared the tasks";
}

TEST(WorkerProcessesTest, NeverMoreWorkersThanTasks) {
    std::vector<std::string> workers;
    EXPECT_EQ(RunOnWorkers(Shell(kEchoWorker, 8), Tasks({"0 a", "0 b"}),
                           [&](size_t, const std::string& answer) -> std::string {
                               workers.push_back(answer);
                               return {};
                           }),
              "");
    EXPECT_EQ(workers.size(), 2u);
    // An empty task list is a valid run that ends without a problem.
    EXPECT_EQ(RunOnWorkers(Shell(kEchoWorker, 8), {}, [](size_t, const std::string&) { return std::string(); }), "");
}

TEST(WorkerProcessesTest, AFailingWorkerEndsTheRunWithAMessage) {
    // The first two workers read one request and end without answering, so the message names the
    // task they held. The third answers what it reads and fails only after its input has ended, so
    // there is no task to name. The last names a program that does not exist.
    const struct {
        const char* name;
        WorkerCommand command;
        const char* problem;  // a part of the message
    } cases[] = {
        {"stops mid-task", Shell("read line; exit 3", 2), "stopped (exit status 3) while playing task '0 a'"},
        {"is killed", Shell("read line; kill -9 $$", 1), "stopped (killed by signal 9) while playing task '0 a'"},
        {"fails at the end", Shell("while read d w; do echo $w; done; exit 4", 2), "ended with exit status 4"},
        {"cannot start", {"/nonexistent/tileleap", {}, 2}, "cannot start /nonexistent/tileleap"},
    };
    for (const auto& c : cases) {
        const std::string problem = RunOnWorkers(c.command, Tasks({"0 a", "0 b", "0 c"}),
                                                 [](size_t, const std::string&) { return std::string(); });
        // Only a part is looked for, as the message may hold more around it; npos means that the
        // part is not there.
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    }
}

TEST(WorkerProcessesTest, TheHandlersProblemStopsTheRun) {
    int handed = 0;
    const std::string problem = RunOnWorkers(Shell(kEchoWorker, 2), Tasks({"0 a", "0 b", "0 c", "0 d"}),
                                             [&](size_t index, const std::string&) -> std::string {
                                                 ++handed;
                                                 // A non-empty return is the handler's way to stop
                                                 // the run, and RunOnWorkers gives that text back
                                                 // unchanged. Answers 0 and 1 are handed on, so
                                                 // `handed` ends at 2 even if a worker has already
                                                 // answered task 2 or 3.
                                                 return index == 1 ? "answer 1 is no race" : "";
                                             });
    EXPECT_EQ(problem, "answer 1 is no race");
    EXPECT_EQ(handed, 2);
}
