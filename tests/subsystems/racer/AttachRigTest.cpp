// AttachRig: a prop's bones move onto the skeleton's same-named bones before the first frame, renamed, at the
// bone's origin and unrotated; missing bones are reported; the prop's drawn parts stay where they are.
#include "subsystems/racer/AttachRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/LogCapture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Builds a turned skeleton and a separate prop, lets AttachRig run for one frame and checks where
// the prop's transforms end up. A prop bone is matched by name: a match is moved under the
// skeleton's bone and gets the prop's name as a prefix, while one without a match stays and is
// logged. Parts that carry a renderer are left out of both. Attach ticks the engine itself, so a
// test has to add its bones and start its log capture before calling it.
class AttachRigTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    GameObject* skeletonSpine = nullptr;
    GameObject* skeletonHead = nullptr;
    GameObject* hat = nullptr;

    // Armature / Hips / Spine / Head, turned and away from the origin, and a prop named Hat elsewhere.
    AttachRigTest() {
        GameObject* armature = scene.CreateGameObject("Armature");
        armature->transform()->SetPosition({1, 0, 2});
        armature->transform()->SetEulerAngles({0, 30, 0});
        GameObject* hips = Child("Hips", armature, {0, 1, 0});
        skeletonSpine = Child("Spine", hips, {0, 0.3f, 0});
        // Replaces the turn that Child gave the spine, so the bones along the chain do not all
        // share one rotation.
        skeletonSpine->transform()->SetLocalEulerAngles({10, 0, 0});
        skeletonHead = Child("Head", skeletonSpine, {0, 0.4f, 0});
        hat = scene.CreateGameObject("Hat");
        hat->transform()->SetPosition({5, 0, -3});
        hat->transform()->SetEulerAngles({0, 0, 20});
    }
    GameObject* Child(const char* name, GameObject* parent, Vector3 local) {
        GameObject* go = scene.CreateGameObject(name, parent->transform());
        go->transform()->SetLocalPosition(local);
        // Children start out turned, so a prop bone that merely kept its old local rotation would
        // fail ExpectAtOrigin.
        go->transform()->SetLocalEulerAngles({5, 15, 0});
        return go;
    }
    void Attach() {
        GameObject* carrier = scene.CreateGameObject("Carrier");
        auto* rig = carrier->AddComponent<Korvane::AttachRig>();
        // The joint given is the top of the skeleton, and Spine and Head are found two and three
        // levels below it.
        rig->SetParentJoint(scene.Find("Armature")->transform());
        rig->SetProp(hat->transform());
        // One tick gives the rig its first frame, and the checks need the whole move to be
        // finished by then.
        engine.Tick(0.02f);
    }
    // The comparison has no tolerance, so the local values must be set outright. Working them back
    // from world values could leave rounding errors.
    static void ExpectAtOrigin(const GameObject& bone) {
        const Vector3 p = bone.transform()->localPosition();
        EXPECT_EQ(p, Vector3(0.0f)) << bone.name;
        EXPECT_EQ(bone.transform()->localRotation(), engine::kIdentityRotation) << bone.name;
    }
};

TEST_F(AttachRigTest, ABoneMovesUnderTheSkeletonsBoneOfItsNameRenamedAtItsOriginUnrotated) {
    GameObject* spine = Child("Spine", hat, {0.1f, 0.2f, 0.3f});
    GameObject* head = Child("Head", spine, {0, 0.2f, 0});
    head->SetActive(false);  // inactive bones are moved too
    Attach();

    EXPECT_EQ(spine->name, "Hat_Spine");
    EXPECT_EQ(spine->transform()->parent(), skeletonSpine->transform());
    ExpectAtOrigin(*spine);
    // World positions pass through a chain of turned parents, hence a small tolerance here in
    // place of equality.
    EXPECT_LT(glm::length(spine->transform()->position() - skeletonSpine->transform()->position()), 1e-5f);
    EXPECT_EQ(head->name, "Hat_Head");
    // In the prop the head hung under the spine, yet it goes to the skeleton's own Head and does
    // not just ride along with its old parent.
    EXPECT_EQ(head->transform()->parent(), skeletonHead->transform());
    ExpectAtOrigin(*head);
}

TEST_F(AttachRigTest, ABoneMissingFromTheSkeletonStaysInThePropAndIsReportedOnce) {
    GameObject* tassel = Child("Tassel", hat, {0, 0.5f, 0});
    const Vector3 before = tassel->transform()->localPosition();
    // The capture has to exist before Attach, as the warnings are written during its tick.
    engine::LogCapture capture;
    Attach();

    EXPECT_EQ(tassel->name, "Tassel");
    EXPECT_EQ(tassel->transform()->parent(), hat->transform());
    EXPECT_EQ(tassel->transform()->localPosition(), before);
    // The prop's own root is listed too, and no skeleton bone is named Hat.
    std::vector<std::string> warnings;
    for (const engine::LogLine& line : capture.lines())
        if (line.level == engine::LogLevel::Warning) warnings.push_back(line.text);
    // Comparing the full list also fixes the order, root before child, and shows that neither name
    // is reported twice. The prefix in brackets is the object that holds the rig.
    EXPECT_EQ(warnings, (std::vector<std::string>{"[Carrier] Missing prop joint (Hat) in main",
                                                   "[Carrier] Missing prop joint (Tassel) in main"}));
}

// The kinds of renderer that mark a transform as a drawn part; the test below runs once for each.
enum class Drawn { Mesh, Skinned };

class DrawnPartTest : public AttachRigTest, public ::testing::WithParamInterface<Drawn> {};

TEST_P(DrawnPartTest, ATransformCarryingAMeshStaysWhereItIsEvenWhenTheSkeletonHasItsName) {
    GameObject* spine = Child("Spine", hat, {0.1f, 0.2f, 0.3f});
    // Named like a skeleton bone on purpose: matching by name alone would move it. The brim covers
    // the other case, a name the skeleton lacks, which would be logged if it were taken for a
    // bone.
    GameObject* shell = Child("Head", spine, {0, 0.2f, 0});
    GameObject* brim = Child("Brim", hat, {0, 0.1f, 0});
    for (GameObject* part : {shell, brim}) {
        if (GetParam() == Drawn::Mesh)
            part->AddComponent<engine::MeshRenderer>();
        else
            part->AddComponent<engine::SkinnedMeshRenderer>();
    }
    engine::LogCapture capture;
    Attach();

    EXPECT_EQ(shell->name, "Head");
    EXPECT_EQ(shell->transform()->parent(), spine->transform()) << "it goes along with its bone, not onto Head";
    // Its place relative to the spine is unchanged, so in the world it travels with the spine to
    // the skeleton.
    EXPECT_EQ(shell->transform()->localPosition(), Vector3(0, 0.2f, 0));
    EXPECT_EQ(brim->name, "Brim");
    EXPECT_EQ(brim->transform()->parent(), hat->transform());
    EXPECT_FALSE(capture.Contains("(Brim)")) << "a drawn part is not looked for";
    EXPECT_EQ(spine->name, "Hat_Spine");
}

INSTANTIATE_TEST_SUITE_P(Renderers, DrawnPartTest, ::testing::Values(Drawn::Mesh, Drawn::Skinned));

TEST_F(AttachRigTest, WithoutAPropNothingHappens) {
    GameObject* carrier = scene.CreateGameObject("Carrier");
    // Only the joint is set and the prop is left out. The empty log shows that this passes without
    // even a warning.
    carrier->AddComponent<Korvane::AttachRig>()->SetParentJoint(skeletonSpine->transform());
    engine::LogCapture capture;
    engine.Tick(0.02f);
    EXPECT_TRUE(capture.lines().empty());
}

}  // namespace
