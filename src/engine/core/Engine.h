#pragma once
// The running game: its scenes, the clock, timers, routines and tweens, and the frame in its fixed order.
//
// One frame: input edges -> pending Starts -> fixed steps (FixedUpdate of all, one physics step,
// contact callbacks) while game time allows -> Update -> due timers -> routines -> tweens ->
// LateUpdate -> render -> end-of-frame destruction -> onFrameEnd.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameStage.h"
#include "engine/math/Math.h"

namespace engine {

class InputBackend;
class Object;
class GameObject;
class Transform;
class Scene;
class RoutineRunner;
class TimerQueue;
struct Prefab;

class Engine {
public:
    // Creates the main scene; resets the clock. Only one engine exists at a time.
    explicit Engine(std::string mainSceneName = "Game");
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get() { return *current_; }
    static bool Exists() { return current_ != nullptr; }

    Scene& activeScene() { return *scenes_.front(); }
    // An extra scene (for example a simulation scene whose physics the owner steps by hand).
    Scene& CreateScene(std::string name, bool autoSimulation = true);
    // During a frame the scene goes at the end of it (its objects may be mid-update); otherwise at once.
    void UnloadScene(Scene& scene);
    Scene* FindScene(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

    TimerQueue& timers() { return *timers_; }
    RoutineRunner& routines() { return *routines_; }
    // The tweens' stage (engine/tween puts it here on first use; see TweenManager::Of): run after the routines.
    FrameStage* tweenStage() const { return tweenStage_.get(); }
    void SetTweenStage(std::unique_ptr<FrameStage> stage) { tweenStage_ = std::move(stage); }

    // Runs one frame of `unscaledSeconds` real time.
    void Tick(float unscaledSeconds);

    // Called in the render moment of each frame (the renderer attaches here).
    std::function<void()> onRender;
    // Called at the very start of each frame, before input edges are read (the app pumps events here).
    std::function<void()> onFrameStart;
    // Called at the very end of each frame, once its destruction is done (a race recording reads the state here).
    std::function<void()> onFrameEnd;

private:
    static inline Engine* current_ = nullptr;
    std::vector<std::unique_ptr<Scene>> scenes_;
    bool ticking_ = false;
    std::vector<Scene*> unloadAtFrameEnd_;  // asked for during a frame, whose loops still walk those scenes
    // Held apart so that the many includers of this header need not see them.
    std::unique_ptr<TimerQueue> timers_;
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<FrameStage> tweenStage_;
};

// Game-code shorthands that act on the object's own scene.
void Destroy(Object* object, float seconds = 0);
void DestroyImmediate(Object* object);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

}  // namespace engine
