#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Timers.h"
#include "engine/time/Time.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {
    constexpr size_t kPendingDestroys = 256;  // effects and props timed to go: room for a busy race's worth
    delayedDestroys_.reserve(kPendingDestroys);
    destroyQueue_.reserve(kPendingDestroys);
    destroyBatch_.reserve(kPendingDestroys);
}

Scene::~Scene() {
    DestroyAllObjects();
    systems_.clear();
}

void Scene::DestroyAllObjects() {
    tearingDown_ = true;
    while (!roots_.empty()) DestroyGameObjectNow(roots_.back());
}

GameObject* Scene::CreateGameObject(std::string objectName, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(objectName));
    GameObject* raw = object.get();
    raw->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
    roots_.push_back(raw);
    if (building()) builtObjects_.emplace_back(raw);
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

GameObject* Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    ++buildDepth_;
    GameObject* root = CreateGameObject(prefab.name, parent);
    if (prefab.build) prefab.build(*root);
    if (--buildDepth_ == 0) {
        // Wake the new objects in creation order (parents before their children).
        std::vector<Ref<GameObject>> built;
        built.swap(builtObjects_);
        for (const Ref<GameObject>& ref : built)
            if (GameObject* go = ref.Get(); go && go->activeInHierarchy()) go->ActivateComponents();
    }
    return root;
}

GameObject* Scene::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    // Place the root before anything wakes, so Awake sees the final pose.
    Prefab placed{prefab.name, [&](GameObject& root) {
                      root.transform()->SetPositionAndRotation(position, rotation);
                      if (prefab.build) prefab.build(root);
                  }};
    return Instantiate(placed, parent);
}

void Scene::Destroy(Object* object, float seconds) {
    if (!object) return;
    if (seconds > 0) {
        delayedDestroys_.push_back({Ref<Object>(object), Time::timeAsDouble() + seconds});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroying_) return;
        go->destroying_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroying_ || dynamic_cast<Transform*>(c)) return;
        c->destroying_ = true;
    }
    destroyQueue_.emplace_back(object);
}

void Scene::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyGameObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(object); c && !dynamic_cast<Transform*>(c))
        DestroyComponentNow(c);
}

void Scene::DestroyGameObjectNow(GameObject* go) {
    // A child's OnDisable or OnDestroy may ask to destroy this object (or one of its components) again while it
    // is being taken apart: that is already happening, so the request is dropped.
    if (go->destroyingNow_) return;
    go->destroyingNow_ = true;
    // Depth first: disable and destroy the children, then this object.
    go->destroying_ = true;
    while (go->transform()->childCount() > 0)
        DestroyGameObjectNow(go->transform()->GetChild(go->transform()->childCount() - 1)->gameObject());
    // Index loops: OnDisable and OnDestroy may add components to this object (they go too).
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        c->destroying_ = true;
        if (c->enabledCalled_ && c != go->transform()) OnComponentDisabled(c, true);
    }
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        c->destroying_ = true;
        if (c->enabledCalled_ && c != go->transform()) OnComponentDisabled(c, true);  // added by an OnDestroy
        if (c->awoken_ && c != go->transform()) c->OnDestroy();
        if (Engine::Exists()) {
            Engine::Get().timers().CancelAll(c);
            Engine::Get().routines().StopAll(c);
        }
    }
    // OnDestroy may have added children; they go too.
    while (go->transform()->childCount() > 0)
        DestroyGameObjectNow(go->transform()->GetChild(go->transform()->childCount() - 1)->gameObject());
    if (Transform* parent = go->transform()->parent()) std::erase(parent->children_, go->transform());
    go->transform()->parent_ = nullptr;
    go->transform()->MarkWorldStale();
    std::erase(roots_, go);
    // Swap-remove from the object table; the unique_ptr frees the object and its components.
    const size_t slot = go->sceneSlot_;
    std::unique_ptr<GameObject> doomed = std::move(objects_[slot]);
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->sceneSlot_ = slot;
    }
    objects_.pop_back();
    doomed.reset();
}

void Scene::DestroyComponentNow(Component* c) {
    if (c->gameObject()->destroyingNow_) return;  // goes with its object, which is being destroyed right now
    c->destroying_ = true;
    if (c->enabledCalled_) OnComponentDisabled(c, true);
    if (c->awoken_) c->OnDestroy();
    if (Engine::Exists()) {
        Engine::Get().timers().CancelAll(c);
        Engine::Get().routines().StopAll(c);
    }
    c->gameObject()->RemoveComponent(c);
}

void Scene::SetRoot(GameObject* object, bool isRoot) {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    if (isRoot && it == roots_.end()) roots_.push_back(object);
    if (!isRoot && it != roots_.end()) roots_.erase(it);
}

void Scene::OnComponentEnabled(Component* c) {
    c->enabledCalled_ = true;
    if (c->hooks_ & kHookUpdate) AddToList(kUpdateList, c);
    if (c->hooks_ & kHookFixedUpdate) AddToList(kFixedList, c);
    if (c->hooks_ & kHookLateUpdate) AddToList(kLateList, c);
    if (!c->started_) pendingStart_.emplace_back(c);
    c->OnEnable();
}

void Scene::OnComponentDisabled(Component* c, bool deactivated) {
    c->enabledCalled_ = false;
    for (int kind = 0; kind < 3; ++kind) RemoveFromList(static_cast<ListKind>(kind), c);
    // Routines stop when their object is deactivated, not when only the component is disabled.
    if (deactivated && Engine::Exists()) Engine::Get().routines().StopAll(c);
    c->OnDisable();
}

void Scene::AddToList(ListKind kind, Component* c) {
    if (c->listSlot_[kind] >= 0) return;
    c->listSlot_[kind] = static_cast<int>(lists_[kind].size());
    lists_[kind].push_back(c);
}

void Scene::RemoveFromList(ListKind kind, Component* c) {
    const int slot = c->listSlot_[kind];
    if (slot < 0) return;
    lists_[kind][static_cast<size_t>(slot)] = nullptr;  // compacted at the end of the frame
    c->listSlot_[kind] = -1;
    listsDirty_ = true;
}

void Scene::CompactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    for (int kind = 0; kind < 3; ++kind) {
        auto& list = lists_[kind];
        std::erase(list, nullptr);
        for (size_t i = 0; i < list.size(); ++i) list[i]->listSlot_[kind] = static_cast<int>(i);
    }
}

void Scene::RunPendingStarts() {
    // Start may create components that queue their own Start: those run next frame.
    const size_t count = pendingStart_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = pendingStart_[i].Get();
        if (!c || c->started_ || !c->enabledCalled_) continue;  // a disabled one is queued again when enabled
        c->started_ = true;
        c->Start();
    }
    pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<std::ptrdiff_t>(count));
}

void Scene::RunList(ListKind kind, void (Component::*hook)()) {
    const size_t count = lists_[kind].size();  // components enabled during the pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        Component* c = lists_[kind][i];
        if (c && c->started_) (c->*hook)();
    }
}

void Scene::RunFixedUpdate() { RunList(kFixedList, &Component::FixedUpdate); }
void Scene::RunUpdate() { RunList(kUpdateList, &Component::Update); }
void Scene::RunLateUpdate() { RunList(kLateList, &Component::LateUpdate); }

void Scene::StepSystems(float dt) {
    for (auto& system : systems_) system->FixedStep(dt);
}

void Scene::RunDueDestroys(double gameTime) {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].dueTime <= gameTime) {
            Object* target = delayedDestroys_[i].object.Get();
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
            Destroy(target);
        } else {
            ++i;
        }
    }
}

void Scene::FlushDestroyed() {
    // OnDestroy may ask for more destruction: keep going until the queue is empty.
    // The two buffers trade places, each keeping its storage, so steady frames allocate nothing here.
    while (!destroyQueue_.empty()) {
        destroyBatch_.swap(destroyQueue_);
        for (const Ref<Object>& ref : destroyBatch_) {
            Object* object = ref.Get();
            if (!object) continue;
            if (auto* go = dynamic_cast<GameObject*>(object))
                DestroyGameObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(object))
                DestroyComponentNow(c);
        }
        destroyBatch_.clear();
    }
    CompactLists();
}

namespace {
template <class Visit>
void Walk(GameObject* go, Visit& visit) {
    if (!go->activeInHierarchy()) return;
    visit(go);
    for (Transform* child : go->transform()->children()) Walk(child->gameObject(), visit);
}
}  // namespace

namespace {
GameObject* FindTagged(GameObject* go, std::string_view tag) {
    if (!go->activeInHierarchy()) return nullptr;
    if (go->CompareTag(tag)) return go;
    for (Transform* child : go->transform()->children())
        if (GameObject* found = FindTagged(child->gameObject(), tag)) return found;
    return nullptr;
}
}  // namespace

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (GameObject* root : roots_)
        if (GameObject* found = FindTagged(root, tag)) return found;
    return nullptr;
}

void Scene::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    auto visit = [&](GameObject* go) {
        if (go->CompareTag(tag)) out.push_back(go);
    };
    for (GameObject* root : roots_) Walk(root, visit);
}

GameObject* Scene::Find(std::string_view objectName) const {
    GameObject* found = nullptr;
    auto visit = [&](GameObject* go) {
        if (!found && go->name == objectName) found = go;
    };
    for (GameObject* root : roots_) Walk(root, visit);
    return found;
}

}  // namespace engine
