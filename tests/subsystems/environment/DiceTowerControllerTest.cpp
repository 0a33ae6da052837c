// A tower of randomly turned dice stacked 2 units apart, with its collider fitted to the column.
#include <memory>

#include "EnvironmentFixture.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Material.h"

namespace {

// Tests here build a tower by hand, set its fields and call Place, which clears the children,
// stacks the dice and fits the collider without waiting for a frame. The collider pointer belongs
// to the tower made last by MakeTower.
class DiceTowerFixture : public EnvironmentFixture {
protected:
    // A tower object built by hand (not from the template), so that each test sets its fields before Place.
    DiceTowerController& MakeTower(int dices, float startOffset, engine::Vector3 position = {0, 0, 0},
                                   engine::Vector3 euler = {0, 0, 0}) {
        engine::GameObject* object = scene.CreateGameObject("tower");
        object->transform()->SetPosition(position);
        object->transform()->SetEulerAngles(euler);
        collider = object->AddComponent<engine::BoxCollider>();
        // Width and depth differ from each other, so a fit that overwrote or swapped them would
        // show.
        collider->SetSize({3, 1, 4});
        auto* controller = object->AddComponent<DiceTowerController>();
        controller->DiceTemplate = &die;
        controller->Dices = dices;
        controller->StartOffset = startOffset;
        return *controller;
    }
    engine::BoxCollider* collider = nullptr;
};

struct StackCase {
    const char* name;
    int dices;
    float startOffset;
    engine::Vector3 position;
    engine::Vector3 euler;
    // The height is the start offset plus 2 units per die, and the centre lies at the number of
    // dice: 3 dice from 2.5 give 8.5 and 3. With no dice the height is the offset alone, 1,
    // centred at 0.
    float colliderHeight;
    float colliderCentre;
};

class DiceStack : public DiceTowerFixture, public ::testing::WithParamInterface<StackCase> {};

TEST_P(DiceStack, DiceStandTwoUnitsApartAlongWorldUpFromTheStartOffsetAndTheColliderFitsTheColumn) {
    const StackCase& c = GetParam();
    DiceTowerController& tower = MakeTower(c.dices, c.startOffset, c.position, c.euler);
    tower.Place();
    engine::Transform* t = tower.transform();
    ASSERT_EQ(t->childCount(), c.dices);
    for (int i = 0; i < c.dices; ++i) {
        // The offset runs along world up from the tower's position, whatever its rotation. For
        // MovedAndHigherStart the dice stand at y = 1.5, 3.5 and 5.5; for the tower on its side
        // they stand at y = 1 and 3.
        const engine::Vector3 expected =
            c.position + engine::Vector3(0, 1, 0) * (c.startOffset + 2.0f * static_cast<float>(i));
        const engine::Vector3 actual = t->GetChild(i)->position();
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[axis], expected[axis], 1e-4f) << "die " << i;
    }
    // x and z of the collider are kept; y is the column, centred at Dices units up.
    EXPECT_FLOAT_EQ(collider->size().x, 3.0f);
    EXPECT_FLOAT_EQ(collider->size().y, c.colliderHeight);
    EXPECT_FLOAT_EQ(collider->size().z, 4.0f);
    EXPECT_FLOAT_EQ(collider->center().x, 0.0f);
    EXPECT_FLOAT_EQ(collider->center().y, c.colliderCentre);
    EXPECT_FLOAT_EQ(collider->center().z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Towers, DiceStack,
    ::testing::Values(StackCase{"Defaults", 5, 1, {0, 0, 0}, {0, 0, 0}, 11, 5},
                      StackCase{"NoDiceKeepsAColliderStartOffsetTall", 0, 1, {0, 0, 0}, {0, 0, 0}, 1, 0},
                      StackCase{"MovedAndHigherStart", 3, 2.5f, {4, -1, 7}, {0, 0, 0}, 8.5f, 3},
                      // A tilted tower's dice ignore its tilt: its own up here leans towards +z and -x.
                      StackCase{"TiltedTowerStacksAlongWorldUp", 3, 1.5f, {4, -1, 7}, {25, 40, 15}, 7.5f, 3},
                      StackCase{"TowerOnItsSideStacksAlongWorldUp", 2, 1, {0, 0, 0}, {0, 0, 90}, 5, 2}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DiceTowerFixture, EachDieLiesOnAFaceWithAYawDrawnAsAThenBThenC) {
    DiceTowerController& tower = MakeTower(4, 1);
    // Place and the loop below start from the same seed, so the loop draws the numbers Place drew.
    // This holds only while Place makes exactly these three draws per die, in this order; one draw
    // more or less would shift all those after it.
    engine::Random::InitState(42);
    tower.Place();
    engine::Random::InitState(42);
    for (int i = 0; i < 4; ++i) {
        // The whole-number draws turn the die in quarter turns about x and z, so it rests on a
        // face. The fractional draw turns it freely about y.
        const int a = engine::Random::Range(0, 4);
        const float b = engine::Random::Range(0.0f, 4.0f);
        const int c = engine::Random::Range(0, 4);
        // The yaw may exceed a full turn, which does no harm: b = 1.25 gives 450 degrees, the same
        // as 90.
        const engine::Quaternion expected = engine::EulerToQuaternion(
            {static_cast<float>(a) * 90.0f, b * 360.0f, static_cast<float>(c) * 90.0f});
        const engine::Quaternion actual = tower.transform()->GetChild(i)->rotation();
        // A quaternion and its negative stand for the same rotation, so a dot product of -1 is as
        // good as 1.
        EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-4f) << "die " << i;
    }
}

TEST_F(DiceTowerFixture, PlacingAgainDestroysTheFirstDiceAtOnce) {
    DiceTowerController& tower = MakeTower(3, 1);
    tower.Place();
    engine::Ref<engine::GameObject> firstDie = tower.transform()->GetChild(0)->gameObject();
    // No tick runs between this call and the check, so the old dice must be gone when Place
    // returns. A destruction put off to the end of the frame would leave six children here.
    tower.Place();
    EXPECT_FALSE(firstDie);
    EXPECT_EQ(tower.transform()->childCount(), 3);
}

TEST_F(DiceTowerFixture, ClearDestroysEveryChildAtOnce) {
    DiceTowerController& tower = MakeTower(3, 1);
    // A child that is no die, to show that clearing goes by parent and not by what the tower
    // built.
    scene.CreateGameObject("extra", tower.transform());
    tower.Place();  // Place clears the extra child too
    ASSERT_EQ(tower.transform()->childCount(), 3);
    tower.Clear();
    EXPECT_EQ(tower.transform()->childCount(), 0);
}

TEST_F(DiceTowerFixture, TheTowerBuildsItsDiceBeforeItsFirstFrame) {
    // Place is not called here: the copy has no dice right after Instantiate and gets them within
    // the first tick.
    engine::GameObject* copy = engine::Instantiate(tower);
    EXPECT_EQ(copy->transform()->childCount(), 0);
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(copy->transform()->childCount(), towerDices);
}

TEST_F(DiceTowerFixture, TheMaterialBecomesEveryDiesSharedMaterial) {
    DiceTowerController& tower = MakeTower(2, 1);
    tower.Material = std::make_shared<engine::Material>("Lit", "dice");
    tower.Place();
    for (engine::Transform* child : tower.transform()->children()) {
        auto* renderer = child->gameObject()->GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(renderer->sharedMaterial(), tower.Material);
        // The dice must share the one material; a renderer with a material of its own would mean
        // that a copy had been made for it.
        EXPECT_FALSE(renderer->hasOwnMaterial());
    }
}

TEST_F(DiceTowerFixture, ADieWithoutARendererIsKeptAndReportedWhenAMaterialIsSet) {
    // Created before Place, so that the capture is already listening when the warning is logged.
    engine::LogCapture log;
    DiceTowerController& tower = MakeTower(2, 1);
    // The marker takes the place of the die as a template without a renderer. Both copies must
    // still be placed, since only the material cannot be applied.
    tower.DiceTemplate = &marker;
    tower.Material = std::make_shared<engine::Material>("Lit", "dice");
    tower.Place();
    EXPECT_EQ(tower.transform()->childCount(), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no MeshRenderer"));
}

TEST_F(DiceTowerFixture, ATowerWithoutATemplateReportsItAndStillFitsItsCollider) {
    engine::LogCapture log;
    DiceTowerController& tower = MakeTower(5, 1);
    tower.DiceTemplate = nullptr;
    tower.Place();
    EXPECT_EQ(tower.transform()->childCount(), 0);
    // The height comes from the Dices field and not from the children: 1 + 2 x 5 is 11 although no
    // die was built.
    EXPECT_FLOAT_EQ(collider->size().y, 11.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DiceTemplate is not set"));
}

TEST_F(DiceTowerFixture, ATowerWithoutAColliderStillBuildsItsDice) {
    engine::GameObject* object = scene.CreateGameObject("bare tower");
    auto* controller = object->AddComponent<DiceTowerController>();
    controller->DiceTemplate = &die;
    controller->Place();
    // Dices was not set, so the five children also pin its default.
    EXPECT_EQ(object->transform()->childCount(), 5);
}

}  // namespace
