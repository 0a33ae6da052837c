#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>
#include <deque>

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName) : Object(std::move(objectName)), scene_(&scene) {
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = this;
    transform->awoken_ = true;
    transform->enabledCalled_ = true;
    transform->started_ = true;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32);
    layer_ = layer;
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t hooks) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->hooks_ = hooks;
    components_.push_back(std::move(component));
    if (scene_->building() || !activeInHierarchy_) return;  // woken when the template is done / when activated
    Ref<GameObject> self(this);
    c->awoken_ = true;
    c->Awake();
    if (!self) return;  // Awake destroyed the object at once
    if (c->enabled_ && activeInHierarchy_ && !c->enabledCalled_ && !c->destroying_) scene_->OnComponentEnabled(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* parent = transform_->parent();
    UpdateActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    // First every flag of the subtree, then the messages: a parent's Awake or OnDisable already sees its
    // children as they are about to be.
    // The list is reused, one per nesting level (an OnEnable may switch other objects on or off), so that showing
    // and hiding objects during play allocates nothing once a list has grown to its size.
    static thread_local std::deque<std::vector<Ref<GameObject>>> lists;
    static thread_local size_t depth = 0;
    if (lists.size() <= depth) lists.emplace_back();
    std::vector<Ref<GameObject>>& changed = lists[depth];
    changed.clear();
    CollectActiveChanges(parentActive, changed);
    if (scene_->building()) return;
    ++depth;
    for (size_t i = 0; i < changed.size(); ++i) {
        GameObject* go = changed[i].Get();
        if (!go) continue;
        if (go->activeInHierarchy_)
            go->ActivateComponents();
        else
            go->DeactivateComponents();
    }
    --depth;
}

void GameObject::CollectActiveChanges(bool parentActive, std::vector<Ref<GameObject>>& changed) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;  // then nothing below changes either
    activeInHierarchy_ = now;
    changed.emplace_back(this);
    for (Transform* child : transform_->children()) child->gameObject()->CollectActiveChanges(now, changed);
}

void GameObject::ActivateComponents() {
    // Awake or OnEnable may destroy this object at once: look it up again after each call.
    Ref<GameObject> self(this);
    size_t i = 0;
    while (self && i < components_.size()) {
        Component* c = components_[i].get();
        if (!activeInHierarchy_) return;  // an Awake or OnEnable deactivated us again
        if (c->destroying_) {
            ++i;
            continue;
        }
        if (!c->awoken_) {
            Ref<Component> alive(c);
            c->awoken_ = true;
            c->Awake();
            if (!self) return;
            if (!alive) continue;  // it destroyed itself at once; the next one moved into its slot
        }
        if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) scene_->OnComponentEnabled(c);
        ++i;
    }
}

void GameObject::DeactivateComponents() {
    Ref<GameObject> self(this);  // OnDisable may destroy this object at once
    for (size_t i = 0; self && i < components_.size(); ++i) {
        if (activeInHierarchy_) return;  // an OnDisable activated us again
        Component* c = components_[i].get();
        if (c->enabledCalled_ && c != transform_) scene_->OnComponentDisabled(c, /*deactivated=*/true);
    }
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it != components_.end()) components_.erase(it);
}

}  // namespace engine
