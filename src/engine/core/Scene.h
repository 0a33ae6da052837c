#pragma once
// A scene owns its objects, runs their lifecycle in the documented frame order and answers tag and type queries.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace engine {

// A per-scene service the frame loop steps (the physics world is one).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Once per fixed step, after every FixedUpdate: step the world and deliver its messages.
    virtual void FixedStep(float /*dt*/) {}
};

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

    // At the end of this frame / after `seconds` of game time / now.
    void Destroy(Object* object, float seconds = 0);
    void DestroyImmediate(Object* object);

    // Queries over active objects, in hierarchy order (roots in creation order, depth first).
    GameObject* FindWithTag(std::string_view tag) const;
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    GameObject* Find(std::string_view name) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (GameObject* root : roots_) root->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : roots_)
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // Scene systems, looked up by type.
    template <class S>
    S* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* found = dynamic_cast<S*>(s.get())) return found;
        return nullptr;
    }
    template <class S, class... Args>
    S* AddSystem(Args&&... args) {
        systems_.push_back(std::make_unique<S>(std::forward<Args>(args)...));
        return static_cast<S*>(systems_.back().get());
    }

    // When false the frame loop leaves this scene's systems alone; the owner steps them by hand.
    bool autoSimulation = true;

    // Frame phases, called by the engine's frame loop in order.
    void RunPendingStarts();
    void RunFixedUpdate();
    void StepSystems(float dt);
    void RunUpdate();
    void RunLateUpdate();
    void RunDueDestroys(double gameTime);
    void FlushDestroyed();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class Engine;

    enum ListKind { kUpdateList = 0, kFixedList = 1, kLateList = 2 };

    void Register(GameObject* object);
    void OnComponentEnabled(Component* c);
    void OnComponentDisabled(Component* c, bool deactivated);
    void AddToList(ListKind kind, Component* c);
    void RemoveFromList(ListKind kind, Component* c);
    void RunList(ListKind kind, void (Component::*hook)());
    void CompactLists();
    void SetRoot(GameObject* object, bool isRoot);
    void DestroyGameObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void DestroyAllObjects();  // objects made by an OnDestroy meanwhile go too
    bool building() const { return buildDepth_ > 0; }

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> lists_[3];
    bool listsDirty_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Object>> destroyBatch_;  // the queue's contents while they are destroyed; kept for its storage
    struct DelayedDestroy {
        Ref<Object> object;
        double dueTime;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> builtObjects_;  // made while a template builds, woken when it is done
    bool tearingDown_ = false;
};

}  // namespace engine
