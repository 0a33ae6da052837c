// Setting and tweening one float on a renderer's own material: the shared asset and other renderers keep their
// value, the tween runs from the current value with its ease over its duration, and the completion list runs once
// at the end. Without a renderer nothing happens; a renderer that goes mid-tween ends it quietly.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderNames.h"
#include "subsystems/feedback/MaterialFloatPropertySetter.h"

using namespace engine;

namespace {

// Checks a component that sets or tweens one float on a renderer's own material. The fixture gives
// two renderers one shared material holding 2, aims the setter at the first and counts completions
// through a listener. Tests call the setter, advance the engine in fixed 0.05 s ticks, then
// compare the target's material with the shared one and the counter. TweenEases reuses the same
// fixture to run one tween test once per ease.
class MaterialFloatPropertySetterTest : public ::testing::Test {
protected:
    MaterialFloatPropertySetterTest() {
        shared->SetFloat("_Dissolve", 2);
        target = AddRenderer("Target");
        neighbour = AddRenderer("Neighbour");
        setter = scene.CreateGameObject("Setter")->AddComponent<MaterialFloatPropertySetter>();
        setter->propertyName = "_Dissolve";
        setter->SetRenderer(target);
        setter->onCompleteCallbacks().AddListener([this] { ++completions; });
    }

    MeshRenderer* AddRenderer(const char* name) {
        auto* r = scene.CreateGameObject(name)->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(shared);
        return r;
    }

    void Run(float seconds) {
        // The small margin absorbs the rounding error of adding 0.05f repeatedly. Run(0.5f) is
        // meant to make ten ticks; without the margin, a sum that lands just under 0.5 would let
        // an eleventh through and shift the halfway values.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) engine.Tick(0.05f);
    }

    // Members are initialised in this order, so engine must stand before scene, which is taken
    // from it.
    Engine engine;
    Scene& scene = engine.activeScene();
    std::shared_ptr<Material> shared = std::make_shared<Material>(Shaders::kLit);
    MeshRenderer* target = nullptr;
    MeshRenderer* neighbour = nullptr;
    MaterialFloatPropertySetter* setter = nullptr;
    int completions = 0;
};

struct EaseCase {
    const char* what;
    Ease ease;
    // Linear gives 2 + 2 * 0.5 = 3 and InQuad 2 + 2 * 0.25 = 2.5. The unset case expects 2 + 2 *
    // 0.75 = 3.5, the midpoint of a quadratic ease-out.
    float halfway;  // value after half the duration, from 2 to 4
    friend void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.what; }
};

class TweenEases : public MaterialFloatPropertySetterTest, public ::testing::WithParamInterface<EaseCase> {};

}  // namespace

TEST_F(MaterialFloatPropertySetterTest, SetFloatChangesOnlyTheRenderersOwnMaterial) {
    setter->SetFloat(0.5f);
    EXPECT_FLOAT_EQ(target->material()->GetFloat("_Dissolve"), 0.5f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Dissolve"), 2);
    // Asks whether a private copy exists instead of comparing values, because a needless copy
    // would still hold 2 and go unnoticed.
    EXPECT_FALSE(neighbour->hasOwnMaterial());
}

TEST_P(TweenEases, TheTweenRunsFromTheCurrentValueWithItsEaseAndCompletesOnce) {
    setter->duration = 1;
    setter->ease = GetParam().ease;
    setter->SetFloatTween(4);
    Run(0.5f);
    EXPECT_NEAR(target->material()->GetFloat("_Dissolve"), GetParam().halfway, 1e-3);
    EXPECT_EQ(completions, 0);
    // Brings the total to 1.1 s, past the 1 s duration, so rounding can't leave the tween short;
    // the extra ticks also show that completion isn't reported again.
    Run(0.6f);
    EXPECT_FLOAT_EQ(target->material()->GetFloat("_Dissolve"), 4);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Dissolve"), 2);
}

INSTANTIATE_TEST_SUITE_P(MaterialFloatPropertySetter, TweenEases,
                         ::testing::Values(EaseCase{"unsetMeansTheLibrarysDefault", Ease::Unset, 3.5f},
                                           EaseCase{"linear", Ease::Linear, 3},
                                           EaseCase{"inQuad", Ease::InQuad, 2.5f}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

TEST_F(MaterialFloatPropertySetterTest, TheTweenTakesItsDurationInGameTime) {
    setter->duration = 2;
    setter->ease = Ease::Linear;
    setter->SetFloatTween(0);
    Run(1);
    // From 2 down to 0 over 2 s, a linear tween stands at 1 after 1 s. A tween that ignored the
    // duration field and took 1 s would already be at 0.
    EXPECT_NEAR(target->material()->GetFloat("_Dissolve"), 1, 1e-3);
    Run(1.05f);
    EXPECT_EQ(completions, 1);
}

TEST_F(MaterialFloatPropertySetterTest, WithoutARendererNothingIsSetAndNothingCompletes) {
    setter->SetRenderer(nullptr);
    setter->SetFloat(9);
    setter->SetFloatTween(9);
    Run(1.5f);
    EXPECT_FALSE(target->hasOwnMaterial());
    EXPECT_EQ(completions, 0);
}

// No duration is set here, so the default applies. The next test expects 4 after the same 1.5 s in
// total, which shows that this is long enough for an undisturbed tween to end.
TEST_F(MaterialFloatPropertySetterTest, ARendererDestroyedMidTweenEndsItWithoutCompleting) {
    setter->SetFloatTween(4);
    Run(0.3f);
    Destroy(target->gameObject());
    Run(1.2f);
    EXPECT_EQ(completions, 0);
}

// The value and the notification part ways here: the target still reaches 4, but the listener
// registered on the destroyed setter is not called.
TEST_F(MaterialFloatPropertySetterTest, ASetterDestroyedMidTweenLeavesTheTweenToFinishAlone) {
    setter->SetFloatTween(4);
    Run(0.3f);
    Destroy(setter->gameObject());
    Run(1.2f);
    EXPECT_FLOAT_EQ(target->material()->GetFloat("_Dissolve"), 4);
    EXPECT_EQ(completions, 0);
}
