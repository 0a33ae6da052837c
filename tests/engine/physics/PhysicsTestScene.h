/*
 * Gives the physics tests a running engine, helpers that put boxes and balls into a scene, and a
 * component that logs contact messages for later checks. A test places its objects, moves time on
 * with Run or RunSeconds, then reads transforms, bodies or the recorder's log. Nothing advances
 * between those calls, so a pose set by a test stays as set until the next Tick. The fixture's
 * scene and world references both lead back to its one engine, which must outlive them.
 */
#pragma once
// Small scenes for the physics tests: a real engine, its main scene and that scene's Bullet world.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

constexpr float kStep = 0.02f;  // the engine's fixed step: one Tick of this length is one physics step

// The pose is set before the components are added, so collider and body start out where the box
// belongs. Without dynamic no Rigidbody is added, the box is static and mass is ignored.
inline GameObject* MakeBox(Scene& scene, std::string name, Vector3 position, Vector3 size, bool dynamic,
                           float mass = 1.0f, Quaternion rotation = kIdentityRotation) {
    GameObject* go = scene.CreateGameObject(std::move(name));
    go->transform()->SetPositionAndRotation(position, rotation);
    go->AddComponent<BoxCollider>()->SetSize(size);
    if (dynamic) go->AddComponent<Rigidbody>()->SetMass(mass);
    return go;
}

inline GameObject* MakeSphere(Scene& scene, std::string name, Vector3 position, float radius, float mass = 1.0f) {
    GameObject* go = scene.CreateGameObject(std::move(name));
    go->transform()->SetPosition(position);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    go->AddComponent<Rigidbody>()->SetMass(mass);
    return go;
}

inline bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are initialised in the order they are declared: the scene comes from the engine and
    // the world from the scene, so these three lines can't be swapped.
    Scene& scene = engine.activeScene();
    PhysicsWorld& world = PhysicsWorld::Of(scene);

    // With the default height of 1 and the centre at y -0.5, the top face lies at y 0, so a unit
    // box rests with its centre at 0.5. Another height moves the top: height 3 puts it at y 1.
    GameObject* Floor(Vector3 size = {40.0f, 1.0f, 40.0f}) {
        return MakeBox(scene, "floor", {0.0f, -0.5f, 0.0f}, size, false);
    }
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) engine.Tick(kStep);
    }
    // Rounds rather than truncates, because 0.02 has no exact float form: a quotient a hair under
    // 75 for 1.5 s would otherwise lose a step.
    void RunSeconds(float seconds) { Run(static_cast<int>(std::lround(seconds / kStep))); }
};

// Writes down every physics message its object receives.
class ContactRecorder : public Component {
public:
    struct Entry {
        std::string kind;   // "enter", "stay", "exit", "trigger enter", "trigger exit"
        std::string other;  // the other side's object (for contacts: its body's object when it has a body)
        int contacts = 0;
        Vector3 normal{0.0f};
        Vector3 point{0.0f};
        Vector3 relativeVelocity{0.0f};
    };
    std::vector<Entry> log;

    int Count(const std::string& kind) const {
        int n = 0;
        for (const Entry& e : log) n += e.kind == kind ? 1 : 0;
        return n;
    }
    // The pointer leads into log, so a later message that makes the vector grow can invalidate it.
    // Read it before the next Run. Null means that no such message came.
    const Entry* First(const std::string& kind) const {
        for (const Entry& e : log)
            if (e.kind == kind) return &e;
        return nullptr;
    }

    void OnCollisionEnter(const Collision& c) override { Record("enter", c); }
    void OnCollisionStay(const Collision& c) override { Record("stay", c); }
    void OnCollisionExit(const Collision& c) override { Record("exit", c); }
    void OnTriggerEnter(Collider& other) override { log.push_back({"trigger enter", other.gameObject()->name}); }
    void OnTriggerExit(Collider& other) override { log.push_back({"trigger exit", other.gameObject()->name}); }

private:
    // Copies names and numbers out of the message, so an entry can still be read after the other
    // object is destroyed. Only the first contact is kept; with no contacts, normal and point stay
    // zero.
    void Record(const char* kind, const Collision& c) {
        Entry e{kind, c.gameObject ? c.gameObject->name : "?", c.contactCount()};
        if (c.contactCount() > 0) {
            e.normal = c.GetContact(0).normal;
            e.point = c.GetContact(0).point;
        }
        e.relativeVelocity = c.relativeVelocity;
        log.push_back(e);
    }
};

}  // namespace physics_test
