// The racer's effects: where each spawning handler puts its copy, the landing rule after a jump (only the first
// tile or ground contact, whatever came between), and how long each copy lives.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "subsystems/feedback/FXManager.h"

using namespace engine;

namespace {

// Each template names its copies and turns them, so a copy shows which template it came from and that it kept
// the template's own rotation.
Prefab MarkedTemplate(const char* name) {
    return Prefab{name, [](GameObject& root) { root.transform()->SetRotation(EulerToQuaternion({0, 90, 0})); }};
}

class FXManagerTest : public ::testing::Test {
protected:
    FXManagerTest() {
        GameObject* racer = scene.CreateGameObject("Racer");
        GameObject* moving = scene.CreateGameObject("Body", racer->transform());
        moving->transform()->SetPosition({2, 3, 5});
        fx = racer->AddComponent<FXManager>();
        fx->jumpTemplate = &jump;
        fx->landingTemplate = &landing;
        fx->minusTemplate = &minus;
        fx->plusTemplate = &plus;
        fx->body = moving->transform();
        fx->delay = 1;
    }

    std::vector<GameObject*> Copies(std::string_view name) const {
        std::vector<GameObject*> found;
        for (GameObject* root : scene.roots())
            if (root->name == name) found.push_back(root);
        return found;
    }

    // A contact begun with an object of `tag`, touching at `point`.
    void Touch(const char* tag, Vector3 point) {
        GameObject* other = scene.CreateGameObject(std::string("Touched ") + tag);
        other->SetTag(tag);
        const ContactPoint touch{point, Vec3::up};
        Collision contact;
        contact.gameObject = other;
        contact.contacts = std::span<const ContactPoint>(&touch, 1);
        fx->OnContactBegin(contact);
    }

    Engine engine;
    Scene& scene = engine.activeScene();
    Prefab jump = MarkedTemplate("Jump");
    Prefab landing = MarkedTemplate("Landing");
    Prefab minus = MarkedTemplate("Minus");
    Prefab plus = MarkedTemplate("Plus");
    FXManager* fx = nullptr;
};

struct UnderBodyCase {
    const char* handler;
    std::function<void(FXManager&)> call;
    const char* copyName;
    friend void PrintTo(const UnderBodyCase& c, std::ostream* os) { *os << c.handler; }
};

class UnderBodyEffects : public FXManagerTest, public ::testing::WithParamInterface<UnderBodyCase> {};

// A contact sequence after an optional jump, and which contacts should leave a landing effect.
struct LandingCase {
    const char* what;
    bool jumpFirst;
    std::vector<const char*> tags;  // one contact each, the i-th at (i, 0, 0); "jump" signals another jump
    std::vector<float> landingXs;   // x of each landing effect expected, in order
    friend void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.what; }
};

class LandingRule : public FXManagerTest, public ::testing::WithParamInterface<LandingCase> {};

}  // namespace

TEST_P(UnderBodyEffects, SpawnTheirTemplateOnTheGroundUnderTheBodyWithTheTemplatesRotation) {
    GetParam().call(*fx);
    const std::vector<GameObject*> copies = Copies(GetParam().copyName);
    ASSERT_EQ(copies.size(), 1u);
    const Vector3 at = copies[0]->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 2);
    EXPECT_FLOAT_EQ(at.y, 0);  // the ground plane, not the body's height of 3
    EXPECT_FLOAT_EQ(at.z, 5);
    EXPECT_NEAR(copies[0]->transform()->eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(copies[0]->transform()->parent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(FXManager, UnderBodyEffects,
                         ::testing::Values(UnderBodyCase{"OnJump", &FXManager::OnJump, "Jump"},
                                           UnderBodyCase{"GetMinus", &FXManager::GetMinus, "Minus"},
                                           UnderBodyCase{"GetPlus", &FXManager::GetPlus, "Plus"}));

TEST_P(LandingRule, OnlyTheFirstTileOrGroundContactAfterAJumpSpawnsALanding) {
    if (GetParam().jumpFirst) fx->OnJump();
    float x = 0;
    for (const char* tag : GetParam().tags) {
        if (std::string(tag) == "jump")
            fx->OnJump();
        else
            Touch(tag, {x, 0.25f, 0});
        x += 1;
    }
    const std::vector<GameObject*> landings = Copies("Landing");
    ASSERT_EQ(landings.size(), GetParam().landingXs.size());
    for (size_t i = 0; i < landings.size(); ++i) {
        EXPECT_FLOAT_EQ(landings[i]->transform()->position().x, GetParam().landingXs[i]);
        EXPECT_FLOAT_EQ(landings[i]->transform()->position().y, 0.25f);  // the contact point itself
    }
}

INSTANTIATE_TEST_SUITE_P(
    FXManager, LandingRule,
    ::testing::Values(LandingCase{"noJumpNoLanding", false, {"Tile", "Ground"}, {}},
                      LandingCase{"aBounceLandsOnce", true, {"Tile", "Tile", "Ground"}, {0}},
                      LandingCase{"groundCountsAsLanding", true, {"Ground"}, {0}},
                      LandingCase{"aTurnPieceIsPassedOver", true, {"Turn", "Tile"}, {1}},
                      LandingCase{"otherTagsLeaveTheJumpArmed", true, {"Target", "Enemy", "Untagged", "Ground"}, {3}},
                      LandingCase{"eachJumpLandsOnce", true, {"Tile", "jump", "Tile", "Tile"}, {0, 2}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

TEST_F(FXManagerTest, ALandingSignalledByWiringNeitherEndsNorStartsAJump) {
    fx->OnLanding({7, 1, 7});
    Touch("Tile", {0, 0, 0});
    EXPECT_EQ(Copies("Landing").size(), 1u);  // the handler's own; the contact had no jump to end

    fx->OnJump();
    fx->OnLanding({7, 1, 7});
    Touch("Tile", {0, 0, 0});
    EXPECT_EQ(Copies("Landing").size(), 3u);
}

TEST_F(FXManagerTest, WithoutABodyTheGroundEffectsAreSkippedButLandingsStillWork) {
    fx->body = nullptr;
    fx->OnJump();
    fx->GetMinus();
    fx->GetPlus();
    EXPECT_TRUE(Copies("Jump").empty());
    EXPECT_TRUE(Copies("Minus").empty());
    EXPECT_TRUE(Copies("Plus").empty());
    Touch("Tile", {1, 0, 1});
    EXPECT_EQ(Copies("Landing").size(), 1u);
}

TEST_F(FXManagerTest, AMissingTemplateSpawnsNothingAndTheJumpStillCounts) {
    fx->jumpTemplate = nullptr;
    fx->landingTemplate = nullptr;
    const size_t before = scene.objectCount();
    fx->OnJump();
    Touch("Tile", {0, 0, 0});  // makes one object of its own
    EXPECT_EQ(scene.objectCount(), before + 1);
    fx->landingTemplate = &landing;
    Touch("Tile", {0, 0, 0});
    EXPECT_TRUE(Copies("Landing").empty());  // the jump was already landed
}

TEST_F(FXManagerTest, AZeroDelayRemovesTheCopyAtTheEndOfTheFrameThatSpawnedIt) {
    fx->delay = 0;
    size_t seenDuringFrame = 0;
    bool spawned = false;
    engine.onRender = [&] {
        if (spawned) return;
        spawned = true;
        fx->GetPlus();
        seenDuringFrame = Copies("Plus").size();
    };
    engine.Tick(1 / 60.f);
    EXPECT_EQ(seenDuringFrame, 1u);
    EXPECT_TRUE(Copies("Plus").empty());
    EXPECT_EQ(scene.Find("Plus"), nullptr);
}

TEST_F(FXManagerTest, EachCopyLivesItsDelayInGameTime) {
    fx->delay = 0.5f;
    fx->OnJump();
    for (int frame = 0; frame < 4; ++frame) engine.Tick(0.1f);
    EXPECT_EQ(Copies("Jump").size(), 1u) << "0.4 s into a life of 0.5 s";

    Time::SetTimeScale(0);  // a pause holds the effect
    for (int frame = 0; frame < 5; ++frame) engine.Tick(0.1f);
    EXPECT_EQ(Copies("Jump").size(), 1u);
    Time::SetTimeScale(1);

    for (int frame = 0; frame < 2; ++frame) engine.Tick(0.1f);
    EXPECT_EQ(scene.Find("Jump"), nullptr);
}

TEST_F(FXManagerTest, WithAPoolTheCopiesAreMadeAtTheStartShownInTurnAndHiddenAfterTheirDelay) {
    fx->poolSize = 2;
    fx->delay = 0.5f;
    engine.Tick(0.1f);  // the start makes the copies, hidden, under the racer
    const Transform& racer = *fx->transform();
    auto copies = [&](const char* name, bool activeOnly) {
        std::vector<GameObject*> found;
        for (Transform* child : racer.children())
            if (child->gameObject()->name == name && (!activeOnly || child->gameObject()->activeSelf()))
                found.push_back(child->gameObject());
        return found;
    };
    ASSERT_EQ(copies("Jump", false).size(), 2u);
    ASSERT_EQ(copies("Plus", false).size(), 2u);
    EXPECT_TRUE(copies("Jump", true).empty());
    const size_t objects = scene.roots().size();

    fx->OnJump();
    engine.Tick(0.1f);
    ASSERT_EQ(copies("Jump", true).size(), 1u);
    const GameObject* first = copies("Jump", true)[0];
    EXPECT_NEAR(first->transform()->position().x, 2, 1e-5f);
    EXPECT_NEAR(first->transform()->position().y, 0, 1e-5f) << "under the body, on the ground plane";
    fx->OnJump();
    fx->OnJump();  // a third while two show: the oldest starts over
    engine.Tick(0.1f);
    EXPECT_EQ(copies("Jump", true).size(), 2u);
    EXPECT_EQ(scene.roots().size(), objects) << "nothing made, nothing freed";

    for (int frame = 0; frame < 6; ++frame) engine.Tick(0.1f);
    EXPECT_TRUE(copies("Jump", true).empty()) << "hidden once their time is up";
    EXPECT_EQ(copies("Jump", false).size(), 2u) << "and kept for the next effects";
}

// The engine hands contacts of the component's own body to it: a racer thrown onto a tile leaves one landing
// effect where it touched, however often it bounces.
TEST(FXManagerOnABody, AThrownBodyLeavesOneLandingEffectOnTheTileItHits) {
    Engine engine;
    Scene& scene = engine.activeScene();
    PhysicsWorld::Of(scene);
    GameObject* tile = scene.CreateGameObject("Tile piece");
    tile->SetTag("Tile");
    tile->transform()->SetPosition({0, -0.5f, 0});
    tile->AddComponent<BoxCollider>()->SetSize({10, 1, 10});

    GameObject* racer = scene.CreateGameObject("Racer");
    racer->transform()->SetPosition({1, 2, 0});
    racer->AddComponent<SphereCollider>()->SetBounciness(0.7f);  // it bounces: several contacts begin
    auto* rb = racer->AddComponent<Rigidbody>();
    auto* fx = racer->AddComponent<FXManager>();
    const Prefab landing{"Landing", {}};
    fx->landingTemplate = &landing;
    fx->body = racer->transform();
    fx->delay = 10;

    fx->OnJump();
    rb->SetVelocity({0, -6, 0});
    for (int frame = 0; frame < 120; ++frame) engine.Tick(0.02f);

    std::vector<GameObject*> landings;
    for (GameObject* root : scene.roots())
        if (root->name == "Landing") landings.push_back(root);
    ASSERT_EQ(landings.size(), 1u);
    const Vector3 at = landings[0]->transform()->position();
    EXPECT_NEAR(at.x, 1, 0.05);
    EXPECT_NEAR(at.y, 0, 0.05);  // on the tile's top face
}
