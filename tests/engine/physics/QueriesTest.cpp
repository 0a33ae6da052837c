// Ray and line casts: nearest hit on the mask, triggers included, the body's object for a child collider.
#include <array>
#include <random>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {

// Each of the fixture's three objects gets a layer of its own, so a mask can pick out exactly one
// of them. Objects that a test adds without SetLayer are found on layer 0.
constexpr int kNear = 8, kFar = 9, kTriggerLayer = 10;

// Along +z from the origin: a trigger volume at z 3, a box on layer 8 at z 5, a box on layer 9 at z 10.
class QueriesTest : public PhysicsTest {
protected:
    // The boxes are unit cubes, so the faces turned towards the origin lie half a unit before the
    // centres: 2.5 for the volume, 4.5 for the near box and 9.5 for the far one. The expected
    // distances in the tests below are these numbers.
    void SetUp() override {
        GameObject* volume = MakeBox(scene, "volume", {0.0f, 0.0f, 3.0f}, Vector3(1.0f), false);
        volume->GetComponent<BoxCollider>()->SetIsTrigger(true);
        volume->SetLayer(kTriggerLayer);
        MakeBox(scene, "near", {0.0f, 0.0f, 5.0f}, Vector3(1.0f), false)->SetLayer(kNear);
        MakeBox(scene, "far", {0.0f, 0.0f, 10.0f}, Vector3(1.0f), false)->SetLayer(kFar);
    }
    // Joins the single-layer masks bit by bit; an empty list gives 0.
    static uint32_t Mask(std::initializer_list<int> layers) {
        uint32_t m = 0;
        for (int l : layers) m |= LayerMask::Of(l).value;
        return m;
    }
};

TEST_F(QueriesTest, ARayReturnsTheNearestHitOnItsMask) {
    struct Case {
        const char* name;
        uint32_t mask;
        QueryTriggers triggers;
        float maxDistance;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    // The two length cases bracket the near face at 4.5: a ray of 4.0 stops short of it and one of
    // 4.6 just reaches it. The masks leave out the volume there, which would otherwise answer at
    // 2.5.
    const Case cases[] = {
        {"everything", LayerMask::kEverything, QueryTriggers::Collide, PhysicsWorld::kUnlimited, "volume", 2.5f},
        {"triggers ignored", LayerMask::kEverything, QueryTriggers::Ignore, PhysicsWorld::kUnlimited, "near", 4.5f},
        {"near and far layers", Mask({kNear, kFar}), QueryTriggers::Collide, PhysicsWorld::kUnlimited, "near", 4.5f},
        {"far layer only", Mask({kFar}), QueryTriggers::Collide, PhysicsWorld::kUnlimited, "far", 9.5f},
        {"trigger layer only", Mask({kTriggerLayer}), QueryTriggers::Collide, PhysicsWorld::kUnlimited, "volume",
         2.5f},
        {"no layer", LayerMask::kNothing, QueryTriggers::Collide, PhysicsWorld::kUnlimited, nullptr, 0.0f},
        {"too short", Mask({kNear}), QueryTriggers::Collide, 4.0f, nullptr, 0.0f},
        {"just long enough", Mask({kNear}), QueryTriggers::Collide, 4.6f, "near", 4.5f},
        {"zero length", LayerMask::kEverything, QueryTriggers::Collide, 0.0f, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The direction has length 2 on purpose: distances and the maximum length are in world
        // units, not multiples of the direction. Were it used unscaled, the volume would read 1.25
        // instead of 2.5, and the "too short" ray would reach z 8.
        const bool found = world.Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, hit, c.maxDistance, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(found);
            continue;
        }
        // Stops the test on a miss, since the checks below read the hit's collider.
        ASSERT_TRUE(found);
        EXPECT_EQ(hit.colliderObject()->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        // The fixture's boxes are static, so there is no body to report.
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

TEST_F(QueriesTest, ALineCastHitsOnlyBetweenItsEndsAndOneOfLengthZeroHitsNothing) {
    struct Case {
        Vector3 start, end;
        const char* expected;
    };
    // The third case runs backwards from z 20 and meets the far box's back face at 10.5; it ends
    // at z 6, short of the near box, whose back face is at 5.5. The fourth is a single point lying
    // exactly on the near box's front face, and still counts as no hit.
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 20}, "volume"}, Case{{0, 0, 0}, {0, 0, 2}, nullptr},
                          Case{{0, 0, 20}, {0, 0, 6}, "far"}, Case{{0, 0, 4.5f}, {0, 0, 4.5f}, nullptr},
                          Case{{0, 0, 0}, {0, 0, 0}, nullptr}}) {
        SCOPED_TRACE(testing::Message() << c.start.z << " -> " << c.end.z);
        RaycastHit hit;
        const bool found = world.Linecast(c.start, c.end, hit);
        EXPECT_EQ(found, c.expected != nullptr);
        if (found && c.expected) {
            EXPECT_EQ(hit.colliderObject()->name, c.expected);
        }
    }
    // The zero vector can't be normalised, so such a ray has to come back as a miss, not as a hit
    // with meaningless numbers.
    RaycastHit hit;
    EXPECT_FALSE(world.Raycast({0, 0, 0}, Vector3(0.0f), hit)) << "a ray needs a direction";
}

// The hit names two objects: colliderObject is the one that carries the shape, while gameObject
// and transform lead to the body's owner. Code that looks for the racer can thus use the hit
// directly, whichever part was struck.
TEST_F(QueriesTest, AHitOnAChildColliderReportsTheRigidBodysObject) {
    GameObject* racer = scene.CreateGameObject("racer");
    racer->transform()->SetPosition({0.0f, 10.0f, 0.0f});
    racer->AddComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* arm = scene.CreateGameObject("arm", racer->transform());
    arm->transform()->SetLocalPosition({2.0f, 0.0f, 0.0f});
    arm->AddComponent<SphereCollider>()->SetRadius(0.5f);
    GameObject* head = scene.CreateGameObject("head", racer->transform());
    head->AddComponent<BoxCollider>();
    struct Case {
        float x;
        const char* collider;
    };
    // The arm sits 2 to the side of the racer, so a ray down at x 2 meets its ball of radius 0.5,
    // and one at x 0 meets the head's box. No step runs first, so both are still where they were
    // placed.
    for (const Case c : {Case{2.0f, "arm"}, Case{0.0f, "head"}}) {
        SCOPED_TRACE(c.collider);
        RaycastHit hit;
        ASSERT_TRUE(world.Raycast({c.x, 20.0f, 0.0f}, Vec3::down, hit));
        EXPECT_EQ(hit.colliderObject()->name, c.collider);
        EXPECT_EQ(hit.gameObject(), racer);
        EXPECT_EQ(hit.transform(), racer->transform());
        EXPECT_EQ(hit.rigidbody, racer->GetComponent<Rigidbody>());
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    }
}

// The first ray starts at z -1 and runs forward, so the order is volume, near, far. It doesn't
// follow from the order of creation alone, which is why the second part looks from the other end.
TEST_F(QueriesTest, RaycastAllListsEveryHitNearestFirstAndTheFixedSizeFormKeepsTheNearest) {
    std::vector<RaycastHit> all;
    world.RaycastAll({0.0f, 0.0f, -1.0f}, Vec3::forward, all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].colliderObject()->name, "volume");
    EXPECT_EQ(all[1].colliderObject()->name, "near");
    EXPECT_EQ(all[2].colliderObject()->name, "far");

    // From z 30 looking back, all three objects lie on the ray but the array holds two. The
    // volume, being the farthest, is the one dropped; a form that kept the first hits it happened
    // to find could lose the far box instead.
    std::array<RaycastHit, 2> two;
    ASSERT_EQ(world.RaycastNonAlloc({0.0f, 0.0f, 30.0f}, Vec3::back, two), 2);
    EXPECT_EQ(two[0].colliderObject()->name, "far");
    EXPECT_EQ(two[1].colliderObject()->name, "near");
    // The result is the number of hits written, not the size of the array: with the mask on the
    // trigger layer one entry is filled, and the second must not be read as a hit.
    EXPECT_EQ(world.RaycastNonAlloc({0.0f, 0.0f, 30.0f}, Vec3::back, two, PhysicsWorld::kUnlimited,
                                    LayerMask::Of(kTriggerLayer)),
              1);
}

// The late box first stands at z 1.5, with its face at 1.0, in front of the volume's 2.5, so it
// answers an unfiltered ray. Once moved to z 8 it is hidden behind the volume and the near box,
// and has to be asked for by its layer.
TEST_F(QueriesTest, QueriesSeeJoinsAndLeavesAtOnceAndMovesAfterTheNextStep) {
    GameObject* late = MakeBox(scene, "late", {0.0f, 0.0f, 1.5f}, Vector3(1.0f), false);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, Vec3::forward, hit));
    EXPECT_EQ(hit.colliderObject(), late) << "a collider made this frame is found before any step";
    late->transform()->SetPosition({0.0f, 0.0f, 8.0f});
    // The step carries the new transform over to the collider; the queries that follow rely on it.
    Run(1);
    ASSERT_TRUE(world.Raycast({0, 0, 0}, Vec3::forward, hit));
    EXPECT_EQ(hit.colliderObject()->name, "volume");
    // Layer 0 leaves only the late box in play. Its centre is at 8, so its face is at 7.5.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, Vec3::forward, hit, PhysicsWorld::kUnlimited, LayerMask::Of(0)));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f) << "a static collider follows its transform";
    Destroy(late);
    // Destroy takes effect at the end of a frame, so one has to pass before the ray can miss.
    Run(1);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, Vec3::forward, hit, PhysicsWorld::kUnlimited, LayerMask::Of(0)));
}

// These calls take no world, so they must resolve to the one the fixture's own engine made. The
// address check proves that; the casts alone would also pass in another world with the same boxes.
// Gravity is compared with its default, which this fixture leaves unchanged.
TEST_F(QueriesTest, TheMainSceneShorthandsUseTheMainWorld) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit, 100.0f, LayerMask::Of(kFar)));
    EXPECT_EQ(hit.colliderObject()->name, "far");
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 6}, hit));
    EXPECT_EQ(&Physics::world(), &world);
    EXPECT_EQ(Physics::gravity(), Vector3(0.0f, -9.81f, 0.0f));
}

// The box is 2 wide, so after a turn of 45 degrees its edge lies half a diagonal, about 1.414,
// before the centre. The first ray meets that edge, where two faces join, so its normal is not
// checked.
TEST_F(QueriesTest, ARotatedBoxIsHitOnItsTurnedFace) {
    const Quaternion turned = glm::angleAxis(glm::radians(45.0f), Vec3::up);
    MakeBox(scene, "diamond", {20.0f, 0.0f, 0.0f}, Vector3(2.0f), false, 1.0f, turned)->SetLayer(11);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({20.0f, 0.0f, -10.0f}, Vec3::forward, hit, PhysicsWorld::kUnlimited, LayerMask::Of(11)));
    EXPECT_NEAR(hit.point.z, -std::sqrt(2.0f), 1e-2f);  // the corner points at the ray
    RaycastHit side;
    // Half a unit to the side, the ray meets one slanted face clear of the edge, at about z -0.91.
    // The normal points equally to +x and -z, 0.707 each; an unturned box would give (0, 0, -1).
    ASSERT_TRUE(world.Raycast({20.5f, 0.0f, -10.0f}, Vec3::forward, side, PhysicsWorld::kUnlimited, LayerMask::Of(11)));
    EXPECT_NEAR(side.normal.x, std::sqrt(0.5f), 1e-2f);
    EXPECT_NEAR(side.normal.z, -std::sqrt(0.5f), 1e-2f);
}

// The result is the index of the point at which the hit segment ends. The first segment ends at
// point 1, which leaves 0 free to mean that nothing was hit.
TEST_F(QueriesTest, APathCastFindsTheFirstSegmentThatHitsAndItsNearestHit) {
    struct Case {
        const char* name;
        std::vector<Vector3> path;
        uint32_t mask;
        QueryTriggers triggers;
        int segment;           // the index of the end point of the segment that hits; 0: none
        const char* expected;  // the collider's object
        float z;               // of the hit point
    };
    // In the first case the volume's face at 2.5 lies between points 1 and 2, hence 2. With
    // triggers ignored the near face at 4.5 falls between points 2 and 3, hence 3. A segment of
    // length zero still counts in the numbering: the hit after it is on segment 2, not 1.
    const Case cases[] = {
        {"the volume, on the second segment", {{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 0, 12}}, LayerMask::kEverything,
         QueryTriggers::Collide, 2, "volume", 2.5f},
        {"triggers ignored: the near box", {{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 0, 12}}, LayerMask::kEverything,
         QueryTriggers::Ignore, 3, "near", 4.5f},
        {"the far layer only", {{0, 0, 0}, {0, 0, 6}, {0, 0, 12}}, Mask({kFar}), QueryTriggers::Collide, 2, "far", 9.5f},
        {"starting inside the near box: it is not reported, the far box is", {{0, 0, 5}, {0, 0, 5.2f}, {0, 0, 12}},
         Mask({kNear, kFar}), QueryTriggers::Collide, 2, "far", 9.5f},
        {"a segment of length zero is passed over", {{0, 0, 4}, {0, 0, 4}, {0, 0, 6}}, Mask({kNear}),
         QueryTriggers::Collide, 2, "near", 4.5f},
        {"around the boxes", {{0, 0, 0}, {3, 0, 3}, {3, 0, 12}}, LayerMask::kEverything, QueryTriggers::Collide, 0,
         nullptr, 0},
        {"one point is no path", {{0, 0, 4}}, LayerMask::kEverything, QueryTriggers::Collide, 0, nullptr, 0},
        {"no layer", {{0, 0, 0}, {0, 0, 12}}, LayerMask::kNothing, QueryTriggers::Collide, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_EQ(world.LinecastPath(c.path, hit, c.mask, c.triggers), c.segment);
        // After a miss the hit holds nothing to compare.
        if (!c.expected) continue;
        EXPECT_EQ(hit.colliderObject()->name, c.expected);
        EXPECT_NEAR(hit.point.z, c.z, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
}

TEST_F(QueriesTest, APathCastMissesABoxItsSegmentPassesBesideAsALinecastDoes) {
    // A segment that passes under a turned box's edge, outside the box's bounds: the narrow test alone reported a
    // hit on the box's underside 7 cm beyond its edge, which a line cast never asks it about.
    MakeBox(scene, "turned", {3.436225f, 0.862412f, 3.151005f}, {0.876140f, 0.649765f, 1.520735f}, false, 1.0f,
            Quaternion(-0.708772f, -0.006160f, 0.705384f, -0.006131f));
    // The box is turned about a quarter round y, so its short side runs along z and its edge ends
    // near z 2.71. The segment reaches the height of the underside, about y 0.54, only at z 2.64,
    // which is past that edge.
    const std::vector<Vector3> path = {{3.727932f, 0.435807f, 2.809184f}, {3.771077f, 0.548048f, 2.627789f}};
    RaycastHit hit;
    ASSERT_FALSE(world.Linecast(path[0], path[1], hit));
    EXPECT_EQ(world.LinecastPath(path, hit), 0);
}

TEST_F(QueriesTest, APathCastAnswersAsALinecastAlongEachSegmentInTurn) {
    // Turned boxes of several sizes, and arcs thrown at them from random places: the path cast's segment, collider
    // and hit match those of linecasts along the segments one after another.
    std::mt19937 generator(7);
    // Every call draws from the one generator, captured by reference, so values go on changing
    // within a run while a rerun of the same build repeats them. A copied generator would start
    // afresh with each copy.
    auto Range = [&generator](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(generator);
    };
    for (int i = 0; i < 12; ++i) {
        GameObject* box = MakeBox(scene, "box " + std::to_string(i),
                                  {Range(-4.0f, 4.0f), Range(-1.0f, 1.0f), Range(0.0f, 12.0f)},
                                  {Range(0.3f, 3.0f), Range(0.2f, 1.5f), Range(0.3f, 3.0f)},
                                  false);
        box->transform()->SetEulerAngles({Range(0.0f, 40.0f), Range(0.0f, 360.0f), 0.0f});
    }
    int hits = 0;
    for (int arc = 0; arc < 300; ++arc) {
        const Vector3 start{Range(-5.0f, 5.0f), Range(-1.5f, 1.0f), Range(-2.0f, 12.0f)};
        const Vector3 velocity{Range(-3.0f, 3.0f), Range(0.0f, 6.0f), Range(-6.0f, 6.0f)};
        std::vector<Vector3> path;
        // 40 points 0.04 s apart make 39 segments and cover 1.56 s of flight. The factor -4.9 is
        // half of gravity, so the last point lies about 11.9 below where a straight flight would
        // end.
        for (int k = 0; k < 40; ++k) {
            const float t = 0.04f * static_cast<float>(k);
            path.push_back(start + velocity * t + Vector3(0, -4.9f, 0) * t * t);
        }
        int expectedSegment = 0;
        RaycastHit expected;
        // Stops at the first segment that hits, so expected keeps that segment's hit and is not
        // overwritten by a later one.
        for (size_t k = 1; k < path.size() && !expectedSegment; ++k)
            if (world.Linecast(path[k - 1], path[k], expected)) expectedSegment = static_cast<int>(k);
        RaycastHit hit;
        ASSERT_EQ(world.LinecastPath(path, hit), expectedSegment) << "arc " << arc;
        if (!expectedSegment) continue;
        ++hits;
        // Both casts must agree on the collider, not just on a point, since turned boxes may
        // overlap. The dot product of two unit normals is 1 when they point the same way.
        EXPECT_EQ(hit.collider, expected.collider) << "arc " << arc;
        EXPECT_NEAR(glm::distance(hit.point, expected.point), 0.0f, 1e-4f) << "arc " << arc;
        EXPECT_NEAR(glm::dot(hit.normal, expected.normal), 1.0f, 1e-4f) << "arc " << arc;
    }
    // Two casts that both miss agree trivially, so without this count the test could pass while
    // comparing no hits at all.
    EXPECT_GT(hits, 50) << "the arcs should meet the boxes often";
}

}  // namespace
}  // namespace physics_test
