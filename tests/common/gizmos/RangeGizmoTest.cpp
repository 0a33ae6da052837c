// Outside an editor the range gizmo removes itself and leaves its object.
#include <gtest/gtest.h>

#include "common/gizmos/RangeGizmo.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

TEST(RangeGizmoTest, RemovesItselfWhenCreatedButKeepsItsObject) {
    Engine engine;
    GameObject* go = engine.activeScene().CreateGameObject("range");
    Ref<RangeGizmo> gizmo = go->AddComponent<RangeGizmo>();
    Ref<GameObject> object = go;
    engine.Tick(0.02f);
    EXPECT_FALSE(gizmo);
    EXPECT_TRUE(object);
}
