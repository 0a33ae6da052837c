/*
 * Stores position, rotation and scale relative to the parent and derives the world pose from them
 * on demand. Setters that take world values convert them into the parent's space, so only local
 * values are kept, then mark this transform and its descendants stale. The next world read
 * rebuilds the pose, refreshing stale ancestors on the way. Reparenting also keeps the scene's
 * root list and the object's active state in step with the parent links.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace engine {

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(Quaternion q) {
    // RebuildWorld turns this into a matrix as a unit quaternion; any other length would distort
    // the axes.
    localRotation_ = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

// Stopping early relies on RebuildWorld reading the parent through world(): a transform can't
// become fresh while an ancestor is still stale.
void Transform::MarkWorldStale() {
    if (worldStale_) return;
    worldStale_ = true;
    for (Transform* child : children_) child->MarkWorldStale();
}

// Const because it writes only the mutable cache. The stamp counter is shared by all transforms
// and incremented before use, so no two rebuilds get the same stamp and 0 means never built.
void Transform::RebuildWorld() const {
    static uint64_t nextStamp = 0;
    // T * R * S written out: the rotation's columns scaled, the position as the last column.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    Matrix4 local(1.0f);
    for (int axis = 0; axis < 3; ++axis) local[axis] = Vector4(r[axis] * localScale_[axis], 0.0f);
    local[3] = Vector4(localPosition_, 1.0f);
    if (parent_) {
        const WorldPose& up = parent_->world();
        world_.matrix = up.matrix * local;
        world_.rotation = glm::normalize(up.rotation * localRotation_);
        world_.scale = up.scale * localScale_;
    } else {
        world_.matrix = local;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    world_.stamp = ++nextStamp;
    worldStale_ = false;
}

void Transform::SetPosition(Vector3 p) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetRotation(Quaternion q) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
    Touch();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// Recurses to the root first, then undoes each level's translation, rotation and scale in that
// order. An axis with zero scale has no inverse and gives 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    const Vector3 dir = target - position();
    // A target at practically the same point gives no direction, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, worldUp));
}

// Multiplying on the left turns about the world axes, on the right about the transform's own axes.
void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
    const Quaternion delta = EulerToQuaternion(eulerDegrees);
    if (worldSpace)
        SetRotation(delta * rotation());
    else
        SetLocalRotation(localRotation_ * delta);
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // Each scene owns and destroys its own objects: a child held by another scene's parent would outlive it.
    if (newParent && &newParent->gameObject()->scene() != &gameObject()->scene()) {
        Log::Error("'{}' cannot go under '{}', which is in another scene ('{}', not '{}'); it stays where it is",
                   gameObject()->name, newParent->gameObject()->name, newParent->gameObject()->scene().name(),
                   gameObject()->scene().name());
        return;
    }
    // Read before the links change, since afterwards these would be derived from the new parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vec3::one;
        // World scale 6 under a parent of scale 2 becomes local 3. Where the parent's scale is
        // zero, the world value is kept as the local one.
        auto safeDiv = [](float v, float s) { return s != 0 ? v / s : v; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    // Needed even when the local values were kept, because the new parent changes the world pose.
    Touch();
    GameObject* go = gameObject();
    go->scene().SetRoot(go, parent_ == nullptr);
    go->UpdateActiveInHierarchy(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const auto& roots = gameObject()->scene().roots();
        return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index counts places after this child has been taken out: moving A to 1 in A, B, C gives B,
// A, C. Negative values go first and large ones last. Roots are left alone.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject()->name != head) continue;
        if (slash == std::string_view::npos) return child;
        // Siblings may share a name, so a failed search below one match goes on to the next.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// A transform counts as its own child here; null gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace engine
