// World values are cached per transform and rebuilt only after a change of the transform or an ancestor. These
// tests compare every cached read with the straightforward formula (chained local products up the hierarchy),
// kept here, after the changes that must invalidate a cache: moves, rotations, scale and reparenting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// The uncached formulas: each level's translate * rotate * scale, multiplied up the parents.
Matrix4 ReferenceMatrix(const Transform& t) {
    // Read right to left: a point is scaled first, then turned, then moved. Another order would
    // give a different matrix once scale or rotation is not trivial.
    const Matrix4 local = glm::translate(Matrix4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                          glm::scale(Matrix4(1.0f), t.localScale());
    // The parent's matrix goes on the left, so a point passes through the child's own values
    // before its ancestors'.
    return t.parent() ? ReferenceMatrix(*t.parent()) * local : local;
}
// Carries one point up a level at a time without building a matrix. With the chain's a at (0, 1,
// 0) scaled (2, 1, 0.5), the point (1, 0, -1) becomes (2, 1, -0.5) in root's space.
Vector3 ReferencePoint(const Transform& t, Vector3 local) {
    const Vector3 inParent = t.localPosition() + t.localRotation() * (t.localScale() * local);
    return t.parent() ? ReferencePoint(*t.parent(), inParent) : inParent;
}
// Scale plays no part here. Normalising at each level keeps rounding from pulling the product away
// from unit length.
Quaternion ReferenceRotation(const Transform& t) {
    return t.parent() ? glm::normalize(ReferenceRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}
// Multiplies axis by axis and ignores rotation, so a child turned a quarter under a parent scaled
// (2, 1, 0.5) still reports (2, 1, 0.5). lossyScale is held to this rule.
Vector3 ReferenceScale(const Transform& t) {
    return t.parent() ? ReferenceScale(*t.parent()) * t.localScale() : t.localScale();
}

// Rounding differs between the two orders of products; it grows with the size of the matrix's entries.
void ExpectClose(Vector3 actual, Vector3 expected, float tolerance) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance);
}

void ExpectMatchesReference(const Transform& t) {
    SCOPED_TRACE(t.gameObject()->name);
    const Matrix4 cached = t.localToWorldMatrix();
    const Matrix4 expected = ReferenceMatrix(t);
    // Starting at 1 keeps the tolerance from dropping below 1e-4 for small matrices; a largest
    // entry of 50 raises it to 5e-3.
    float magnitude = 1;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) magnitude = std::max(magnitude, std::abs(expected[c][r]));
    const float tolerance = 1e-5f * magnitude * 10;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(cached[c][r], expected[c][r], tolerance);
    ExpectClose(t.position(), ReferencePoint(t, Vec3::zero), tolerance);
    // Compared through the axes they turn, so that q and -q count as the same rotation.
    for (Vector3 axis : {Vec3::right, Vec3::up, Vec3::forward})
        ExpectClose(t.rotation() * axis, ReferenceRotation(t) * axis, 1e-5f);
    ExpectClose(t.lossyScale(), ReferenceScale(t), tolerance);
    // Three different non-zero components, so a swapped axis or a scale left out shows up.
    const Vector3 probe{0.3f, -1.2f, 2.5f};
    ExpectClose(t.TransformPoint(probe), ReferencePoint(t, probe), tolerance);
    // A vector is not moved by translation, so the reference subtracts where the origin lands.
    ExpectClose(t.TransformVector(probe), ReferencePoint(t, probe) - ReferencePoint(t, Vec3::zero), tolerance);
}

// root -> a -> b -> c, plus a second root `other`; every transform read once so that all caches are filled
// before the case changes something.
struct Chain {
    // Comes first because the members below are initialised in declaration order: each needs the
    // scene, and each child needs the parent declared above it.
    Scene& scene;
    Transform* root = scene.CreateGameObject("root")->transform();
    Transform* a = scene.CreateGameObject("a", root)->transform();
    Transform* b = scene.CreateGameObject("b", a)->transform();
    Transform* c = scene.CreateGameObject("c", b)->transform();
    Transform* other = scene.CreateGameObject("other")->transform();

    explicit Chain(Scene& s) : scene(s) {
        root->SetLocalPosition({1, 2, 3});
        root->SetLocalEulerAngles({10, 20, 30});
        a->SetLocalPosition({0, 1, 0});
        a->SetLocalScale({2, 1, 0.5f});
        b->SetLocalPosition({1, 0, -1});
        b->SetLocalEulerAngles({0, 90, 0});
        c->SetLocalPosition({0, 0, 2});
        other->SetLocalPosition({-4, 0, 1});
        other->SetLocalEulerAngles({0, -45, 0});
        other->SetLocalScale({3, 3, 3});
        for (Transform* t : all()) t->localToWorldMatrix();
    }
    // Reads the pointers at the time of the call, so a case that destroys an object must first
    // point its member at a living one.
    std::vector<Transform*> all() const { return {root, a, b, c, other}; }
};

struct ChangeCase {
    const char* name;
    std::function<void(Chain&)> change;
};

}  // namespace

TEST(TransformCacheTest, EveryCachedReadFollowsAChangeOfTheTransformOrAnAncestor) {
    const ChangeCase cases[] = {
        {"the root moves", [](Chain& h) { h.root->SetLocalPosition({5, -1, 2}); }},
        {"the root turns", [](Chain& h) { h.root->SetLocalEulerAngles({0, 135, 0}); }},
        {"a middle parent scales", [](Chain& h) { h.a->SetLocalScale({0.5f, 3, 1}); }},
        {"a world move under a turned, scaled parent", [](Chain& h) { h.b->SetPosition({7, 7, 7}); }},
        {"a world rotation under a turned parent", [](Chain& h) { h.c->SetRotation(EulerToQuaternion({45, 0, 0})); }},
        {"translate and rotate in local space", [](Chain& h) {
             h.a->Translate({1, 0, 0});
             h.a->Rotate({0, 30, 0});
         }},
        {"look at a point", [](Chain& h) { h.b->LookAt(Vector3(10, 0, 10)); }},
        {"reparent keeping the world pose", [](Chain& h) { h.b->SetParent(h.other, true); }},
        {"reparent keeping the local values", [](Chain& h) { h.b->SetParent(h.other, false); }},
        {"detach to the top", [](Chain& h) { h.a->SetParent(nullptr, false); }},
        {"move a grandparent after the leaf was read", [](Chain& h) {
             // Fills the leaf's cache just before the change three levels up, which then has to
             // reach it through a and b.
             h.c->position();
             h.root->SetLocalPosition({0, 0, 0});
         }},
        {"two ancestors change, the leaf read in between", [](Chain& h) {
             h.a->SetLocalPosition({0, 2, 0});
             // Caches a value that already holds the first change; the second has to make it stale
             // again.
             h.c->localToWorldMatrix();
             h.root->SetLocalScale({2, 2, 2});
         }},
        {"reparent, then the new parent moves", [](Chain& h) {
             h.c->SetParent(h.other, true);
             // Builds a cache from the new parent, so the move that follows must be noticed
             // through the new link and not the old one.
             h.c->position();
             h.other->SetLocalPosition({0, 10, 0});
         }},
        {"a branch destroyed after its child moved away", [](Chain& h) {
             // b has to leave first, or it and c would be destroyed along with a.
             h.b->SetParent(h.root, true);
             DestroyImmediate(h.a->gameObject());
             // all() still lists a, so it is pointed at root, which is then simply checked twice.
             h.a = h.root;
         }},
    };
    for (const ChangeCase& test : cases) {
        SCOPED_TRACE(test.name);
        Engine engine;  // one engine per case: each starts from the same chain
        Chain chain(engine.activeScene());
        test.change(chain);
        // Checks the transforms the case did not touch as well, so a change that spoils a
        // neighbour also fails.
        for (Transform* t : chain.all()) ExpectMatchesReference(*t);
    }
}

TEST(TransformCacheTest, RandomHierarchiesAfterRandomChangesMatchTheUncachedFormula) {
    Engine engine;
    Scene& scene = engine.activeScene();
    // The fixed seed makes a build draw the same changes on each run, so the step named in a
    // failure can be reached again.
    std::mt19937 random(1234);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    // The distribution includes both ends, hence n - 1. n must be at least 1, since 0 would wrap
    // round to a huge bound.
    auto pick = [&](size_t n) { return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(random)); };
    auto vec = [&](float lo, float hi) { return Vector3(uniform(lo, hi), uniform(lo, hi), uniform(lo, hi)); };

    std::vector<Transform*> nodes;
    for (int i = 0; i < 24; ++i) {
        // The empty test comes first because pick needs something to choose from. About a quarter
        // of the later nodes become roots; the rest hang under an earlier node, so the starting
        // hierarchy has no loops.
        Transform* parent = nodes.empty() || pick(4) == 0 ? nullptr : nodes[pick(nodes.size())];
        nodes.push_back(scene.CreateGameObject(std::to_string(i), parent)->transform());
    }
    for (int step = 0; step < 2000; ++step) {
        SCOPED_TRACE(step);
        Transform* t = nodes[pick(nodes.size())];
        // Draws 0 to 7: 6 and 7 both fall to the default, so about a quarter of the steps read
        // instead of change.
        switch (pick(8)) {
            case 0: t->SetLocalPosition(vec(-5, 5)); break;
            case 1: t->SetLocalEulerAngles(vec(0, 360)); break;
            // Staying away from 0 matters because setting a world position has to undo the
            // parents' scale.
            case 2: t->SetLocalScale(vec(0.5f, 2)); break;
            case 3: t->SetPosition(vec(-20, 20)); break;
            case 4: t->SetRotation(EulerToQuaternion(vec(0, 360))); break;
            // The node drawn may be t itself or one of its descendants. The test relies on
            // SetParent refusing those, as the reference formulas climb to a root and would never
            // end in a loop.
            case 5: t->SetParent(pick(5) == 0 ? nullptr : nodes[pick(nodes.size())], pick(2) == 0); break;
            default: ExpectMatchesReference(*t); break;  // reads fill caches between changes
        }
    }
    // Catches nodes whose last change was not followed by a read in the loop.
    for (Transform* t : nodes) ExpectMatchesReference(*t);
}
