#pragma once
// Keeps the running routines and steps them once per frame.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

class RoutineRunner {
public:
    ~RoutineRunner();
    // Runs the first step now; returns an id for StopCoroutine (0 when the routine finished at once).
    uint64_t Start(Component* host, Routine routine);
    void Stop(uint64_t id);
    void StopAll(const Component* host);
    // False once the routine has ended, been stopped, or lost its host.
    bool IsRunning(uint64_t id) const;
    // Resumes every routine whose wait is over.
    void Step();
    void Clear();
    size_t size() const { return running_.size(); }

private:
    struct Running {
        uint64_t id;
        Ref<Component> host;
        const Component* hostKey;
        std::coroutine_handle<Routine::promise_type> handle;
        bool stopped = false;
    };
    static bool Ready(const RoutineWait& wait);
    void Compact();

    std::vector<Running> running_;
    uint64_t nextId_ = 1;
    int stepping_ = 0;
};

}  // namespace engine
