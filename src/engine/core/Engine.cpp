/*
 * Owns the scenes, timers and routines and drives them one frame at a time through Tick. Pending
 * starts come first, then the fixed steps, Update, timers, routines, tweens, LateUpdate, rendering
 * and finally the destroys. Scenes may be created at any point in the frame, but unloading waits
 * until it is over. The free functions at the end find the right scene for an object or prefab and
 * hand the work to it.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Timers.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace engine {

Engine::Engine(std::string mainSceneName)
    : timers_(std::make_unique<TimerQueue>()), routines_(std::make_unique<RoutineRunner>()) {
    assert(current_ == nullptr && "only one Engine at a time");
    current_ = this;
    Time::Reset();
    Input::Reset();
    scenes_.push_back(std::make_unique<Scene>(std::move(mainSceneName)));
}

Engine::~Engine() {
    // Scenes go first so that OnDestroy can still reach timers and routines. Each is emptied while all are still
    // listed (the main one last), so an OnDestroy that reaches for the active scene finds it.
    for (size_t i = scenes_.size(); i-- > 0;) scenes_[i]->DestroyAllObjects();
    while (!scenes_.empty()) scenes_.pop_back();
    // Cleared after the scenes, whose OnDestroy handlers may still have added or cancelled
    // entries.
    routines_->Clear();
    timers_->Clear();
    if (tweenStage_) tweenStage_->Clear();
    current_ = nullptr;
}

Scene& Engine::CreateScene(std::string name, bool autoSimulation) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    scenes_.back()->autoSimulation = autoSimulation;
    return *scenes_.back();
}

void Engine::UnloadScene(Scene& scene) {
    if (&scene == scenes_.front().get()) return;  // the main scene lives as long as the engine
    // Tick walks scenes_ by index, so removing one mid-frame would shift the rest and could skip a
    // scene. Each scene is queued once, because a second entry would point to a scene already
    // freed by the first.
    if (ticking_) {
        if (std::find(unloadAtFrameEnd_.begin(), unloadAtFrameEnd_.end(), &scene) == unloadAtFrameEnd_.end())
            unloadAtFrameEnd_.push_back(&scene);
        return;
    }
    const auto it = std::find_if(scenes_.begin(), scenes_.end(),
                                 [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    // A scene that is not in the list is ignored.
    if (it == scenes_.end()) return;
    // Out of the list first: its objects' OnDestroy may unload further scenes (a scene of their own) as it goes.
    std::unique_ptr<Scene> doomed = std::move(*it);
    scenes_.erase(it);
    doomed.reset();
}

Scene* Engine::FindScene(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void Engine::Tick(float unscaledSeconds) {
    ticking_ = true;
    if (onFrameStart) onFrameStart();
    const float dt = Time::BeginFrame(unscaledSeconds);
    Input::BeginFrame();

    // Index loops throughout: a handler may create a scene.
    for (size_t i = 0; i < scenes_.size(); ++i) scenes_[i]->RunPendingStarts();

    // Runs zero or more times per frame. Within a step every scene finishes its FixedUpdate before
    // any scene's systems move; scenes with autoSimulation off are not stepped here.
    while (Time::NextFixedStep()) {
        for (size_t i = 0; i < scenes_.size(); ++i) scenes_[i]->RunFixedUpdate();
        for (size_t i = 0; i < scenes_.size(); ++i)
            if (scenes_[i]->autoSimulation) scenes_[i]->StepSystems(Time::fixedDeltaTime());
    }
    Time::EndFixedStep();

    for (size_t i = 0; i < scenes_.size(); ++i) scenes_[i]->RunUpdate();
    // Timers, routines and tweens run between Update and LateUpdate, so LateUpdate and rendering
    // see what they changed in this frame.
    timers_->RunDue(Time::timeAsDouble());
    routines_->Step();
    if (tweenStage_) tweenStage_->Advance(dt, Time::unscaledDeltaTime());
    for (size_t i = 0; i < scenes_.size(); ++i) scenes_[i]->RunLateUpdate();
    if (onRender) onRender();
    for (size_t i = 0; i < scenes_.size(); ++i) {
        scenes_[i]->RunDueDestroys(Time::timeAsDouble());
        scenes_[i]->FlushDestroyed();
    }
    // Must be cleared before the loop below, or UnloadScene would find each scene already queued
    // and return without unloading it. It also means that a scene unloaded from onFrameEnd goes at
    // once.
    ticking_ = false;
    for (size_t i = 0; i < unloadAtFrameEnd_.size(); ++i) UnloadScene(*unloadAtFrameEnd_[i]);
    unloadAtFrameEnd_.clear();
    if (onFrameEnd) onFrameEnd();
}

namespace {
// Only game objects and components lead to a scene. For any other object, or null, Destroy and
// DestroyImmediate do nothing.
Scene* SceneOf(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) return &go->scene();
    if (auto* c = dynamic_cast<Component*>(object)) return c->scene();
    return nullptr;
}
}  // namespace

void Destroy(Object* object, float seconds) {
    if (Scene* s = object ? SceneOf(object) : nullptr) s->Destroy(object, seconds);
}

void DestroyImmediate(Object* object) {
    if (Scene* s = object ? SceneOf(object) : nullptr) s->DestroyImmediate(object);
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    // A parent decides the scene, so a child never lands in a different one; without a parent the
    // active scene is used.
    Scene& s = parent ? parent->gameObject()->scene() : Engine::Get().activeScene();
    return s.Instantiate(prefab, parent);
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    Scene& s = parent ? parent->gameObject()->scene() : Engine::Get().activeScene();
    return s.Instantiate(prefab, position, rotation, parent);
}

}  // namespace engine
