#pragma once
// Components: behaviour attached to a GameObject, called by the scene at fixed lifecycle moments.
//
// Lifecycle: Awake then OnEnable inside AddComponent / Instantiate (only while the object is active);
// Start once before the first Update (the next frame for components made during a frame);
// per frame FixedUpdate (each physics step), Update, LateUpdate; OnDisable / OnDestroy at the end.
// Per-frame work is opt-in: only classes that override Update, FixedUpdate or LateUpdate are on those lists.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
struct Collision;
class Collider;
class Routine;


enum ComponentHooks : uint8_t {
    kHookNone = 0,
    kHookUpdate = 1 << 0,
    kHookFixedUpdate = 1 << 1,
    kHookLateUpdate = 1 << 2,
};

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    Scene* scene() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // The lookups walk the object's components, so their callers include GameObject.h (G only puts off the check to
    // there: it is always GameObject).
    template <class T, class G = GameObject>
    T* GetComponent() const {
        return static_cast<const G*>(gameObject_)->template GetComponent<T>();
    }
    template <class T, class G = GameObject>
    T* GetComponentInParent() const {
        return static_cast<const G*>(gameObject_)->template GetComponentInParent<T>();
    }
    template <class T, class G = GameObject>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<const G*>(gameObject_)->template GetComponentInChildren<T>(includeInactive);
    }

    // Timers in game time; the name is kept for logs and for cancelling. A method timer allocates nothing.
    void Invoke(std::string_view name, float seconds, std::function<void()> action);
    template <class T>
    void Invoke(std::string_view name, float seconds, void (T::*method)()) {
        InvokeMethod(name, seconds, static_cast<void (Component::*)()>(method));
    }
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Routines: the first step runs inside this call; they stop when the host is destroyed or deactivated.
    uint64_t StartCoroutine(Routine routine);
    void StopCoroutine(uint64_t routineId);
    void StopAllCoroutines();

    // Lifecycle moments.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics messages, delivered in the fixed step after the physics step.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

private:
    friend class GameObject;
    friend class Scene;

    void InvokeMethod(std::string_view name, float seconds, void (Component::*method)());

    GameObject* gameObject_ = nullptr;
    uint8_t hooks_ = kHookNone;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroying_ = false;
    int listSlot_[3] = {-1, -1, -1};  // index in the scene's Update / FixedUpdate / LateUpdate lists
};

// Which hooks a component class overrides, found at compile time so per-frame lists hold only real work.
template <class T>
constexpr uint8_t HooksOf() {
    uint8_t hooks = kHookNone;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= kHookLateUpdate;
    return hooks;
}

}  // namespace engine

