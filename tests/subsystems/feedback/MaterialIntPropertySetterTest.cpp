// Setting one integer on a renderer's own material; the shared asset keeps its value, and with no renderer
// nothing happens.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderNames.h"
#include "subsystems/feedback/MaterialIntPropertySetter.h"

using namespace engine;

TEST(MaterialIntPropertySetter, SetIntChangesOnlyTheRenderersOwnMaterial) {
    Engine engine;
    auto shared = std::make_shared<Material>(Shaders::kLit);
    shared->SetInt("_Mode", 1);
    auto* target = engine.activeScene().CreateGameObject("Target")->AddComponent<MeshRenderer>();
    target->SetSharedMaterial(shared);
    auto* setter = engine.activeScene().CreateGameObject("Setter")->AddComponent<MaterialIntPropertySetter>();
    setter->propertyName = "_Mode";

    setter->SetInt(3);  // no renderer yet
    EXPECT_FALSE(target->hasOwnMaterial());

    setter->SetRenderer(target);
    setter->SetInt(3);
    EXPECT_EQ(target->material()->GetInt("_Mode"), 3);
    EXPECT_EQ(shared->GetInt("_Mode"), 1);
}
