#include "engine/physics/ConfigurableJoint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void ConfigurableJoint::OnEnable() {
    world_ = &PhysicsWorld::Of(*scene());
    world_->AddJoint(*this);
}

void ConfigurableJoint::OnDisable() {
    if (world_) world_->RemoveJoint(*this);
    world_ = nullptr;
}

Rigidbody* ConfigurableJoint::connectedBody() const { return connectedBody_.Get(); }

void ConfigurableJoint::SetConnectedBody(Rigidbody* body) {
    if (connectedBody_ == body) return;
    connectedBody_ = body;
    // A new partner means a new joint, built from the pose the two have now.
    if (world_) {
        world_->RemoveJoint(*this);
        world_->AddJoint(*this);
    }
}

}  // namespace engine
