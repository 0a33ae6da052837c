#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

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
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && activeInHierarchy_ && !c->enabledCalled_ && !c->destroying_) scene_->OnComponentEnabled(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* parent = transform_->parent();
    UpdateActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (!scene_->building()) {
        if (now)
            ActivateComponents();
        else
            DeactivateComponents();
    }
    // Index loop: a callback above may have re-parented children.
    for (size_t i = 0; i < transform_->children().size(); ++i)
        transform_->children()[i]->gameObject()->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::ActivateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!activeInHierarchy_) return;  // an Awake or OnEnable deactivated us again
        if (c->destroying_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) scene_->OnComponentEnabled(c);
    }
}

void GameObject::DeactivateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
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
