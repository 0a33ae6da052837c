/*
 * Runs one-line requests on child processes and gives the answers back in request order. A single
 * thread does it all: it starts the workers, gives each a first task, then sleeps in poll until
 * one answers, stores the answer by task index, sends that worker its next task and passes on
 * whatever is now next in line. The first problem found goes into one shared string, which ends
 * the loops and becomes the result. With or without a problem, the sockets are then closed and the
 * started children waited for, so none stays a zombie.
 */
#include "game/WorkerProcesses.h"

#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

extern char** environ;

namespace {

struct Worker {
    pid_t pid = -1;
    int fd = -1;                  // our end of the socket pair: requests out, answers in
    std::string received;         // answer text not yet ended by a newline
    std::optional<size_t> asked;  // the task it works on
    // Guards against a second waitpid, and against signalling a pid the system may since have
    // given to another process.
    bool reaped = false;
    int status = 0;               // waitpid's status once reaped
};

std::string SystemError(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// "exit status 3", "killed by signal 9"
std::string StatusText(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// Returns empty on success. On failure the worker keeps pid and fd at -1, the values Reap and
// Finish skip.
std::string Start(const WorkerCommand& command, Worker& worker) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return SystemError("socketpair", errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 lose close-on-exec; the pair's own descriptors keep it, so no worker holds another's.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(command.program.c_str()));
    for (const std::string& arg : command.args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // posix_spawn returns its error number instead of setting errno. The parent then closes its
    // copy of ends[1]: held open, it would keep read from seeing the end of a dead worker's
    // stream.
    const int error = ::posix_spawn(&worker.pid, command.program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (error != 0) {
        ::close(ends[0]);
        worker.pid = -1;
        return SystemError("cannot start " + command.program, error);
    }
    worker.fd = ends[0];
    return {};
}

bool SendAll(int fd, const std::string& text) {
    for (size_t sent = 0; sent < text.size();) {
        // MSG_NOSIGNAL: a worker that died is a failed send here, not a SIGPIPE that ends this process.
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        // send may take only part of the text, so the loop goes on from what was sent; an
        // interrupted call is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

void Reap(Worker& worker) {
    if (worker.pid <= 0 || worker.reaped) return;
    while (::waitpid(worker.pid, &worker.status, 0) < 0 && errno == EINTR) {
    }
    worker.reaped = true;
}

class Pool {
public:
    Pool(const WorkerCommand& command, const std::vector<WorkerTask>& tasks, const WorkerAnswerHandler& onAnswer)
        : command_(command), tasks_(tasks), onAnswer_(onAnswer), answers_(tasks.size()) {}

    std::string Run() {
        // At least one worker and no more than there are tasks: 3 tasks with jobs 8 give 3
        // workers, jobs 0 gives 1. The vector is not resized again, so the pointers Wait collects
        // stay valid.
        workers_.resize(std::min(tasks_.size(), static_cast<size_t>(std::max(1, command_.jobs))));
        for (Worker& worker : workers_) {
            if (problem_ = Start(command_, worker); !problem_.empty()) break;
            Ask(worker);
        }
        while (problem_.empty() && handed_ < tasks_.size()) Wait();
        Finish();
        return problem_;
    }

private:
    std::string Name(const Worker& worker) const { return "worker " + std::to_string(worker.pid); }

    // The next task for `worker`, or the end of its input when none is left.
    void Ask(Worker& worker) {
        worker.asked.reset();
        // Only the sending half is shut: the worker reads the end of its input, while what it
        // still writes can arrive.
        if (nextTask_ == tasks_.size()) {
            ::shutdown(worker.fd, SHUT_WR);
            return;
        }
        // Set before sending, because Stopped takes the task's label from it when the send fails.
        worker.asked = nextTask_++;
        if (!SendAll(worker.fd, tasks_[*worker.asked].request + "\n")) Stopped(worker);
    }

    void Stopped(Worker& worker) {
        Reap(worker);
        problem_ = Name(worker) + " stopped (" + StatusText(worker.status) + ") while playing " +
                   tasks_[*worker.asked].label;
    }

    void Wait() {
        std::vector<pollfd> ready;
        std::vector<Worker*> polled;
        // Only workers with an open task are polled. One that is out of tasks closes its end as it
        // exits, and Read would report that as a stop.
        for (Worker& worker : workers_)
            if (worker.asked) {
                ready.push_back({worker.fd, POLLIN, 0});
                polled.push_back(&worker);
            }
        // An interrupted poll leaves no problem behind, so the loop in Run just calls again.
        if (::poll(ready.data(), ready.size(), -1) < 0) {
            if (errno != EINTR) problem_ = SystemError("poll", errno);
            return;
        }
        for (size_t i = 0; i < ready.size() && problem_.empty(); ++i)
            if (ready[i].revents != 0) Read(*polled[i]);
        HandOn();
    }

    void Read(Worker& worker) {
        char buffer[1 << 16];
        const ssize_t n = ::read(worker.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno != EINTR) problem_ = SystemError("reading from " + Name(worker), errno);
            return;
        }
        if (n == 0) return Stopped(worker);
        worker.received.append(buffer, static_cast<size_t>(n));
        // A read can end in mid-line. With "ab\ncd" the answer "ab" is stored and "cd" stays until
        // its newline comes; if no task was left for this worker, "cd" is reported as surplus
        // below.
        for (size_t end; worker.asked && (end = worker.received.find('\n')) != std::string::npos;) {
            answers_[*worker.asked] = worker.received.substr(0, end);
            worker.received.erase(0, end + 1);
            Ask(worker);
            if (!problem_.empty()) return;
        }
        if (!worker.asked && !worker.received.empty())
            problem_ = Name(worker) + " wrote more than it was asked for";
    }

    // Every answer that is next in line goes to the handler.
    void HandOn() {
        // If answers 1 and 2 come before 0, both wait here; once 0 arrives all three go out in one
        // pass, each text freed after its handler call.
        while (problem_.empty() && handed_ < tasks_.size() && answers_[handed_]) {
            problem_ = onAnswer_(handed_, *answers_[handed_]);
            answers_[handed_].reset();
            ++handed_;
        }
    }

    void Finish() {
        for (Worker& worker : workers_) {
            // Every worker is closed, and on a problem signalled, before the first blocking
            // waitpid, so they wind down side by side.
            if (worker.fd >= 0) ::close(worker.fd);
            if (!problem_.empty() && worker.pid > 0 && !worker.reaped) ::kill(worker.pid, SIGTERM);
        }
        for (Worker& worker : workers_) {
            Reap(worker);
            const bool fine = WIFEXITED(worker.status) && WEXITSTATUS(worker.status) == 0;
            if (problem_.empty() && worker.pid > 0 && !fine)
                problem_ = Name(worker) + " ended with " + StatusText(worker.status);
        }
    }

    // References to the caller's arguments, which must outlive the pool; RunOnWorkers runs it
    // within a single expression.
    const WorkerCommand& command_;
    const std::vector<WorkerTask>& tasks_;
    const WorkerAnswerHandler& onAnswer_;
    std::vector<std::optional<std::string>> answers_;  // answered, not yet handed on
    std::vector<Worker> workers_;
    size_t nextTask_ = 0;
    size_t handed_ = 0;
    std::string problem_;
};

}  // namespace

std::string RunOnWorkers(const WorkerCommand& command, const std::vector<WorkerTask>& tasks,
                         const WorkerAnswerHandler& onAnswer) {
    if (tasks.empty()) return {};
    return Pool(command, tasks, onAnswer).Run();
}
