#include "engine/core/Routine.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RoutineRunner.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Ended frames by size, for the next routine of that size. Coroutines of one function share one size, so there are
// as many lists as routine functions in use; they keep their frames for the life of the process.
struct FramePool {
    struct SizedFrames {
        std::size_t size;
        std::vector<void*> frames;
    };
    std::vector<SizedFrames> lists;

    SizedFrames& ListFor(std::size_t size) {
        for (SizedFrames& list : lists)
            if (list.size == size) return list;
        lists.push_back({size, {}});
        return lists.back();
    }
};

FramePool& Pool() {
    static FramePool* pool = new FramePool();  // never destroyed: routines may end in other statics' destructors
    return *pool;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::vector<void*>& frames = Pool().ListFor(size).frames;
    if (frames.empty()) return ::operator new(size);
    void* frame = frames.back();
    frames.pop_back();
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (frame) Pool().ListFor(size).frames.push_back(frame);
}

void detail::BeginWait(RoutineWait& wait, WaitKind kind, double seconds) {
    wait.kind = kind;
    wait.frameSet = Time::frameCount();
    wait.predicate = nullptr;
    if (kind == WaitKind::GameSeconds) wait.until = Time::timeAsDouble() + seconds;
    if (kind == WaitKind::RealSeconds) wait.until = Time::unscaledTimeAsDouble() + seconds;
}

RoutineRunner::~RoutineRunner() { Clear(); }

uint64_t RoutineRunner::Start(Component* host, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return 0;
    // Taken before the first step, which may destroy the host at once: then the routine ends with it.
    const Ref<Component> hostRef(host);
    handle.resume();
    if (handle.done() || (host && !hostRef)) {
        handle.destroy();
        return 0;
    }
    const uint64_t id = nextId_++;
    running_.push_back(Running{id, hostRef, host, handle});
    return id;
}

void RoutineRunner::Stop(uint64_t id) {
    for (Running& r : running_)
        if (r.id == id) r.stopped = true;
    if (stepping_ == 0) Compact();
}

void RoutineRunner::StopAll(const Component* host) {
    for (Running& r : running_)
        if (r.hostKey == host) r.stopped = true;
    if (stepping_ == 0) Compact();
}

bool RoutineRunner::IsRunning(uint64_t id) const {
    for (const Running& r : running_)
        if (r.id == id) return !r.stopped && r.host;
    return false;
}

bool RoutineRunner::Ready(const RoutineWait& wait) {
    if (Time::frameCount() <= wait.frameSet) return false;
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::GameSeconds: return Time::timeAsDouble() >= wait.until;
        case WaitKind::RealSeconds: return Time::unscaledTimeAsDouble() >= wait.until;
        case WaitKind::Until: return !wait.predicate || wait.predicate();
    }
    return true;
}

void RoutineRunner::Step() {
    ++stepping_;
    // Routines started during this pass have already run their first step; they wait for the next frame.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        if (running_[i].stopped) continue;
        if (!running_[i].host) {
            running_[i].stopped = true;
            continue;
        }
        auto handle = running_[i].handle;
        if (!Ready(handle.promise().wait)) continue;
        handle.resume();  // may start or stop routines: index again afterwards
        if (handle.done()) running_[i].stopped = true;
    }
    --stepping_;
    Compact();
}

void RoutineRunner::Compact() {
    std::erase_if(running_, [](Running& r) {
        if (!r.stopped) return false;
        r.handle.destroy();
        return true;
    });
}

void RoutineRunner::Clear() {
    for (Running& r : running_) r.handle.destroy();
    running_.clear();
}

}  // namespace engine
