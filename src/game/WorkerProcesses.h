#pragma once
// A pool of worker processes that answer requests one line at a time. Each worker is a copy of a program started
// with one end of a socket pair as its standard input and output; it reads a request line, works, writes one answer
// line, and stops at the end of its input. Each worker has one request at a time, so a slow request holds up only
// its own worker, and the answers are handed on in the requests' order, whichever worker answered first.
//
//   WorkerCommand command{"/proc/self/exe", {"simulate", "--worker"}, 8};
//   std::string problem = RunOnWorkers(command, tasks, [&](size_t i, const std::string& answer) { ...; return ""; });
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct WorkerCommand {
    std::string program;            // a path to execute
    std::vector<std::string> args;  // its arguments, after the program's name
    int jobs = 1;                   // workers at most (never more than there are tasks)
};

struct WorkerTask {
    std::string request;  // one line, without its newline
    std::string label;    // what the request is, for messages ("level 7 with seed 12")
};

// Takes answer i (in order) and returns empty, or a problem that stops the run.
using WorkerAnswerHandler = std::function<std::string(size_t index, const std::string& answer)>;

// Starts the workers, hands out the tasks and passes every answer to `onAnswer` in the tasks' order. Returns empty
// when every task was answered and every worker ended well; else what went wrong (a worker that could not start,
// stopped before answering, or ended with a failure, or the handler's problem). Workers still running when the run
// fails are stopped.
std::string RunOnWorkers(const WorkerCommand& command, const std::vector<WorkerTask>& tasks,
                         const WorkerAnswerHandler& onAnswer);
