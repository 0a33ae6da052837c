#pragma once
// Position, rotation and scale of a GameObject, relative to its parent. World values are derived on first read
// after a change and kept until the transform or one of its ancestors changes again, so that a still object
// costs nothing however often renderers, culling and physics ask for its pose.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Transform final : public Component {
public:
    // Local values (relative to the parent).
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return QuaternionToEuler(localRotation_); }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }

    // World values.
    Vector3 position() const { return Vector3(world().matrix[3]); }
    Quaternion rotation() const { return world().rotation; }
    Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
    // Scale in world space, ignoring any skew that rotated, non-uniformly scaled parents would add.
    Vector3 lossyScale() const { return world().scale; }
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 degrees) { SetRotation(EulerToQuaternion(degrees)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void SetForward(Vector3 f) { SetRotation(LookRotation(f, Vec3::up)); }

    Matrix4 localToWorldMatrix() const { return world().matrix; }
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const { return Vector3(world().matrix * Vector4(local, 1.0f)); }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return glm::inverse(rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const { return glm::mat3(world().matrix) * local; }

    void LookAt(Vector3 target, Vector3 worldUp = Vec3::up);
    void LookAt(const Transform& target, Vector3 worldUp = Vec3::up) { LookAt(target.position(), worldUp); }
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void Translate(Vector3 delta, bool worldSpace = false);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* root();
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

    // Bumped by every change of this transform's own values; a body compares it to see a teleport.
    uint32_t version() const { return version_; }
    // Changes whenever the world pose is rebuilt (after a change here or in an ancestor), so that a cache of
    // something derived from it, such as a renderer's world bounds, knows when to refresh.
    uint64_t worldStamp() const { return world().stamp; }

private:
    friend class GameObject;
    friend class Scene;

    struct WorldPose {
        Matrix4 matrix{1.0f};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1, 1, 1};
        uint64_t stamp = 0;
    };
    void Touch() {
        ++version_;
        MarkWorldStale();
    }
    // A stale transform's descendants are all stale too, so the walk stops at the first one already marked.
    void MarkWorldStale();
    const WorldPose& world() const {
        if (worldStale_) RebuildWorld();
        return world_;
    }
    void RebuildWorld() const;

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint32_t version_ = 0;
    mutable WorldPose world_;
    mutable bool worldStale_ = true;
};

}  // namespace engine
