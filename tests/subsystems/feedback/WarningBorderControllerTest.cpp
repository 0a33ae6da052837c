// The injury border on the camera: every rendered frame pushes its eight values into the border material (tint
// first, then the floats in a fixed order), StartInjury takes the opacity the shared value holds at that moment,
// StopInjury turns the border off, and without a material the pass is skipped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/channels/SharedVariable.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderNames.h"
#include "subsystems/feedback/WarningBorderController.h"

using namespace engine;

namespace {

// Runs a camera border effect on a null render system and inspects the material it writes and the
// number of passes drawn. The fixture puts the controller on a tagged camera, gives it a material
// and a shared opacity, and sets distinct values for its fields. Field edits and injury calls
// reach the material only when a frame is rendered, so tests tick the engine before reading it.
// The border's own opacity is left at its starting value, which the tests expect to be 0.
class WarningBorderControllerTest : public ::testing::Test {
protected:
    WarningBorderControllerTest() : render(RenderSystem::CreateNull()) {
        GameObject* cam = engine.activeScene().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        // The callback supplies a fixed picture size of 540 by 960, so no window is needed.
        render->AttachToEngine(engine, [](int& w, int& h) { w = 540, h = 960; });
        border = cam->AddComponent<WarningBorderController>();
        border->Material = material;
        border->Opacity = &opacity;
        border->Tint = {1, 0.1f, 0.1f, 0.9f};
        border->Width = 0.05f;
        border->Timescale = 2;
        border->MinOpacity = 0.3f;
        border->MaxOpacity = 0.9f;
        border->BlurWidth = 0.08f;
        border->BlurOpacity = 0.4f;
    }

    // The engine is declared before the render system attached to it, so it is constructed first
    // and destroyed after it.
    Engine engine;
    std::unique_ptr<RenderSystem> render;
    std::shared_ptr<Material> material = std::make_shared<Material>(Shaders::kWarningBorder);
    Korvane::FloatVariable opacity{0.8f};
    WarningBorderController* border = nullptr;
};

}  // namespace

TEST_F(WarningBorderControllerTest, EachRenderedFramePushesTheEightValuesTintFirstThenTheFloatsInOrder) {
    engine.Tick(1 / 60.f);
    const std::vector<std::string> expectedOrder = {"_Tint",       "_Width",      "_Timescale", "_GlobalOpacity",
                                                    "_MinOpacity", "_MaxOpacity", "_BlurWidth", "_BlurOpacity"};
    std::vector<std::string> written;
    // Collects the names in stored order. Comparing the whole list catches a missing, extra or
    // moved property, which reading values by name would not.
    for (const PropertyValue& value : material->properties().values()) written.push_back(PropertyName(value.id));
    EXPECT_EQ(written, expectedOrder);

    const Color tint = material->GetColor("_Tint");
    EXPECT_FLOAT_EQ(tint.r, 1);
    EXPECT_FLOAT_EQ(tint.g, 0.1f);
    EXPECT_FLOAT_EQ(tint.a, 0.9f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Width"), 0.05f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Timescale"), 2);
    EXPECT_FLOAT_EQ(material->GetFloat("_GlobalOpacity"), 0);
    EXPECT_FLOAT_EQ(material->GetFloat("_MinOpacity"), 0.3f);
    EXPECT_FLOAT_EQ(material->GetFloat("_MaxOpacity"), 0.9f);
    EXPECT_FLOAT_EQ(material->GetFloat("_BlurWidth"), 0.08f);
    EXPECT_FLOAT_EQ(material->GetFloat("_BlurOpacity"), 0.4f);
    // The values above were written even though no pass was drawn: an opacity of 0 skips the
    // drawing, not the update of the material.
    EXPECT_EQ(render->stats().passes, 0) << "a border at opacity 0 changes no pixel: its pass is skipped";
    border->StartInjury();
    engine.Tick(1 / 60.f);
    EXPECT_EQ(render->stats().passes, 1);
}

TEST_F(WarningBorderControllerTest, AFieldEditShowsInTheNextRenderedFrame) {
    engine.Tick(1 / 60.f);
    border->Width = 0.2f;
    border->Tint = {0, 0, 1, 1};
    // Still the old width, because editing a field does not touch the material until the next
    // frame pushes it.
    EXPECT_FLOAT_EQ(material->GetFloat("_Width"), 0.05f);
    engine.Tick(1 / 60.f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Width"), 0.2f);
    EXPECT_FLOAT_EQ(material->GetColor("_Tint").b, 1);
}

TEST_F(WarningBorderControllerTest, AnInjuryTakesTheOpacityHeldWhenItStartsAndStoppingItTurnsTheBorderOff) {
    border->StartInjury();
    engine.Tick(1 / 60.f);
    EXPECT_FLOAT_EQ(material->GetFloat("_GlobalOpacity"), 0.8f);

    opacity.SetValue(0.3f);  // read once per start: the running border keeps its opacity
    engine.Tick(1 / 60.f);
    EXPECT_FLOAT_EQ(material->GetFloat("_GlobalOpacity"), 0.8f);

    // Starting again needs no stop in between; it simply reads the shared value anew, so the
    // opacity moves from 0.8 to 0.3.
    border->StartInjury();
    engine.Tick(1 / 60.f);
    EXPECT_FLOAT_EQ(material->GetFloat("_GlobalOpacity"), 0.3f);

    border->StopInjury();
    engine.Tick(1 / 60.f);
    EXPECT_FLOAT_EQ(material->GetFloat("_GlobalOpacity"), 0);
}

// Looks at the field itself without rendering. A missing shared value must leave the 0.5 in place,
// not replace it with 0.
TEST_F(WarningBorderControllerTest, WithoutAnOpacityValueStartingAnInjuryChangesNothing) {
    border->Opacity = nullptr;
    border->GlobalOpacity = 0.5f;
    border->StartInjury();
    EXPECT_FLOAT_EQ(border->GlobalOpacity, 0.5f);
}

// StartInjury still takes 0.8 while the material is missing. Once the material is back, the next
// frame draws and pushes that opacity without a second start.
TEST_F(WarningBorderControllerTest, WithoutAMaterialThePassIsSkippedAndThePictureLeftAsItIs) {
    border->Material = nullptr;
    border->StartInjury();
    engine.Tick(1 / 60.f);
    EXPECT_EQ(render->stats().passes, 0);
    border->Material = material;
    engine.Tick(1 / 60.f);
    EXPECT_EQ(render->stats().passes, 1);
    EXPECT_FLOAT_EQ(material->GetFloat("_GlobalOpacity"), 0.8f);
}
