// The transform adapter: its default target, the start position taken before the first frame, and each operation.
#include <gtest/gtest.h>

#include "common/TransfomInspectorAdapter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

using namespace engine;
using Korvane::TransfomInspectorAdapter;

namespace {

// Compares positions axis by axis for tests of an adapter that moves and turns a target transform.
// The fixture's parent is shifted and turned, so an operation done in the wrong space gives a
// different result. SetUp assigns the target and then runs one frame, because the adapter records
// the target's start position then; the tests call operations and read the target back.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The target sits under a parent moved to (10, 0, 0) and turned a quarter about y, so world and local differ.
class TransfomInspectorAdapterTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.activeScene();
    GameObject* parent = scene.CreateGameObject("parent");
    GameObject* targetObject = scene.CreateGameObject("target", parent->transform());
    GameObject* holder = scene.CreateGameObject("holder");
    TransfomInspectorAdapter* adapter = nullptr;

    void SetUp() override {
        parent->transform()->SetPosition({10, 0, 0});
        parent->transform()->SetLocalEulerAngles({0, 90, 0});
        targetObject->transform()->SetLocalPosition({1, 2, 3});
        adapter = holder->AddComponent<TransfomInspectorAdapter>();
        adapter->target = targetObject->transform();
        // Has to follow the target assignment, or the adapter would record its own holder's
        // position as the start.
        engine.Tick(0.02f);
    }
    Transform& t() { return *targetObject->transform(); }
};

}  // namespace

TEST_F(TransfomInspectorAdapterTest, WithNoTargetItMovesItsOwnTransform) {
    auto* own = scene.CreateGameObject("own")->AddComponent<TransfomInspectorAdapter>();
    // Works before any frame has run, and leaves target set to the component's own transform.
    own->MoveTo({4, 5, 6});
    ExpectNear(own->transform()->position(), {4, 5, 6});
    EXPECT_EQ(own->target.Get(), own->transform());
}

TEST_F(TransfomInspectorAdapterTest, TheStartPositionIsTheTargetsWorldPositionBeforeTheFirstFrame) {
    const Vector3 start = t().position();
    // Moves the target away first, so that the reset has something to undo.
    adapter->MoveTo({0, 0, 0});
    adapter->ResetStartPosition();
    ExpectNear(t().position(), start);
    // The same stored world value, applied as a local position.
    adapter->ResetStartLocalPosition();
    ExpectNear(t().localPosition(), start);
    // Replaces the recorded start, so the next reset goes to the new position and not to the first
    // one.
    adapter->SetStartPosition({7, 8, 9});
    adapter->ResetStartPosition();
    ExpectNear(t().position(), {7, 8, 9});
}

TEST_F(TransfomInspectorAdapterTest, EachOperationActsInWorldOrLocalSpace) {
    struct Case {
        const char* name;
        void (*apply)(TransfomInspectorAdapter&);
        bool world;  // which space the expected value is read in
        Vector3 expectedPosition;
    };
    const Case cases[] = {
        {"ResetPosition", [](TransfomInspectorAdapter& a) { a.ResetPosition(); }, true, {0, 0, 0}},
        {"ResetLocalPosition", [](TransfomInspectorAdapter& a) { a.ResetLocalPosition(); }, false, {0, 0, 0}},
        {"MoveTo", [](TransfomInspectorAdapter& a) { a.MoveTo({1, 1, 1}); }, true, {1, 1, 1}},
        {"MoveToLocal", [](TransfomInspectorAdapter& a) { a.MoveToLocal({1, 1, 1}); }, false, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case begins from the same non-zero local position, so a reset that did nothing
        // would be caught and no case depends on the one before.
        t().SetLocalPosition({1, 2, 3});
        c.apply(*adapter);
        ExpectNear(c.world ? t().position() : t().localPosition(), c.expectedPosition);
    }
}

TEST_F(TransfomInspectorAdapterTest, RotationsAreSetInWorldOrLocalSpace) {
    adapter->RotateTo({0, 30, 0});
    EXPECT_NEAR(AngleBetween(t().rotation(), EulerToQuaternion({0, 30, 0})), 0, 0.01f);
    adapter->RotateToLocal({0, 30, 0});
    // Both turns are about y, so they add up: the parent's 90 plus the local 30 gives 120 in world
    // space.
    EXPECT_NEAR(AngleBetween(t().rotation(), EulerToQuaternion({0, 120, 0})), 0, 0.01f);
    adapter->ResetRotation();
    // World identity, so the target's local rotation has to cancel the parent's quarter turn.
    EXPECT_NEAR(AngleBetween(t().rotation(), kIdentityRotation), 0, 0.01f);
    adapter->ResetLocalRotation();
    // With no local rotation the target simply takes on the parent's 90 degrees.
    EXPECT_NEAR(AngleBetween(t().rotation(), EulerToQuaternion({0, 90, 0})), 0, 0.01f);
}
