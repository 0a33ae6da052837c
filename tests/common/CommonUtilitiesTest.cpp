// The stateless helpers: transforms and hierarchies, names, vectors, rotations, rectangles, settings, layers, camera
// sizes and random picks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/CommonUtilities.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/random/Random.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using CU = CommonUtilities;

namespace {

// Default tolerance for results that carry float rounding.
constexpr float kEps = 1e-4f;

// Compares axis by axis, so a failure names the component that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Each test gets an engine and scene of its own, so objects from one test are not found by the
// searches of another.
class CommonUtilitiesTest : public ::testing::Test {
protected:
    Engine engine;
    // Bound through engine, which therefore has to be declared before it.
    Scene& scene = engine.activeScene();

    // Without a parent the object becomes a root of the scene.
    GameObject* Make(const std::string& name, GameObject* parent = nullptr, const std::string& tag = "Untagged") {
        GameObject* go = scene.CreateGameObject(name, parent ? parent->transform() : nullptr);
        go->SetTag(tag);
        return go;
    }
    // Turns a result into names, so that a wrong order can be read from the failure message.
    static std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
        std::vector<std::string> names;
        for (GameObject* go : objects) names.push_back(go->name);
        return names;
    }
};

}  // namespace

// --- Transforms ---

TEST_F(CommonUtilitiesTest, CopyingPositionAndRotationTakesWorldOrLocalValues) {
    // The shifted parent keeps the two copies apart: local (1, 2, 3) is (11, 2, 3) in the world.
    GameObject* parent = Make("parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* source = Make("source", parent);
    source->transform()->SetLocalPosition({1, 2, 3});
    source->transform()->SetLocalEulerAngles({0, 90, 0});
    GameObject* world = Make("world");
    GameObject* local = Make("local");

    CU::CopyPositionAndRotatationFrom(*world->transform(), *source->transform());
    CU::CopyLocalPositionAndRotatationFrom(*local->transform(), *source->transform());
    ExpectNear(world->transform()->position(), {11, 2, 3});
    ExpectNear(local->transform()->position(), {1, 2, 3});
    // The parent is not turned, so the world rotation equals the local 90 degrees.
    EXPECT_NEAR(AngleBetween(world->transform()->rotation(), EulerToQuaternion({0, 90, 0})), 0, 0.01f);
}

// The five setters share one signature, so a table can pair each with the getter that reads the
// same property back.
TEST_F(CommonUtilitiesTest, SettersReplaceOnlyTheGivenComponents) {
    struct Case {
        const char* name;
        // A plain function pointer; the lambdas in the next column capture nothing and so convert
        // to one as well.
        Transform& (*set)(Transform&, std::optional<float>, std::optional<float>, std::optional<float>);
        Vector3 (*read)(const Transform&);
        Vector3 start;
        Vector3 expected;  // after setting y = 5 only
    };
    const Case cases[] = {
        {"position", CU::SetPosition, [](const Transform& t) { return t.position(); }, {1, 2, 3}, {1, 5, 3}},
        {"localPosition", CU::SetLocalPosition, [](const Transform& t) { return t.localPosition(); }, {1, 2, 3},
         {1, 5, 3}},
        {"localScale", CU::SetLocalScale, [](const Transform& t) { return t.localScale(); }, {1, 2, 3}, {1, 5, 3}},
        {"eulerAngles", CU::SetEulerAngles, [](const Transform& t) { return t.eulerAngles(); }, {10, 20, 30},
         {10, 5, 30}},
        {"localEulerAngles", CU::SetLocalEulerAngles, [](const Transform& t) { return t.localEulerAngles(); },
         {10, 20, 30}, {10, 5, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = Make("parent");
        // The scale separates world from local values: world position (1, 5, 3) is (0.5, 2.5, 1.5)
        // below this parent.
        parent->transform()->SetLocalScale({2, 2, 2});
        Transform& t = *Make("t", parent)->transform();
        // Start from the same value through the same setter, all components given.
        c.set(t, c.start.x, c.start.y, c.start.z);
        // An absent component means "keep", so only y may change.
        Transform& returned = c.set(t, std::nullopt, 5.0f, std::nullopt);
        // The setter hands back the very transform it was given, which lets calls be chained.
        EXPECT_EQ(&returned, &t);
        ExpectNear(c.read(t), c.expected, 1e-3f);
    }
}

// The local scale has to be worked out from the parent's, because the world scale is the product
// of both.
TEST_F(CommonUtilitiesTest, SetLossyScaleReachesTheWorldScaleUnderAScaledParent) {
    GameObject* parent = Make("parent");
    parent->transform()->SetLocalScale({2, 4, 0.5f});
    GameObject* child = Make("child", parent);
    child->transform()->SetLocalScale({3, 3, 3});
    // For x, 1 / 2 gives local 0.5, and for z, 2 / 0.5 gives 4. The y is left out, so local 3
    // stays and the world value remains 3 * 4 = 12.
    CU::SetLossyScale(*child->transform(), 1.0f, std::nullopt, 2.0f);
    ExpectNear(child->transform()->lossyScale(), {1, 12, 2});
    ExpectNear(child->transform()->localScale(), {0.5f, 3, 4});
}

// Refs are used because they turn false when their object goes, where raw pointers would dangle.
TEST_F(CommonUtilitiesTest, DestroyAllChildrenRemovesDirectChildrenAtTheEndOfTheFrame) {
    GameObject* parent = Make("parent");
    Ref<GameObject> a = Make("a", parent);
    Ref<GameObject> b = Make("b", parent);
    Ref<GameObject> grandchild = Make("grandchild", b.Get());
    CU::DestroyAllChildren(*parent->transform());
    // Still there right after the call: the removal waits for the end of the frame, so callers can
    // meet the children until then.
    EXPECT_TRUE(a);
    engine.Tick(0.02f);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    // Not destroyed by name; it goes along with its parent b.
    EXPECT_FALSE(grandchild);
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

// An object's own switch and its effective state are different things, and the test reads both.
TEST_F(CommonUtilitiesTest, DisableAllChildrenDeactivatesOnlyDirectChildren) {
    GameObject* parent = Make("parent");
    GameObject* a = Make("a", parent);
    GameObject* grandchild = Make("grandchild", a);
    CU::DisableAllChildren(*parent->transform());
    EXPECT_TRUE(parent->activeSelf());
    EXPECT_FALSE(a->activeSelf());
    // The grandchild's own switch is untouched, so it would show again as soon as its parent is
    // switched on.
    EXPECT_TRUE(grandchild->activeSelf());
    EXPECT_FALSE(grandchild->activeInHierarchy());
}

// The chain is far, near, middle, self. The untagged middle has to be passed over, and the tag on
// the starting object must not count.
TEST_F(CommonUtilitiesTest, FindParentWithTagSkipsTheObjectItselfAndFindsTheNearestAncestor) {
    GameObject* far = Make("far", nullptr, "Player");
    GameObject* near = Make("near", far, "Player");
    GameObject* middle = Make("middle", near);
    GameObject* self = Make("self", middle, "Player");
    EXPECT_EQ(CU::FindParentWithTag(*self, "Player"), near);
    EXPECT_EQ(CU::FindParentWithTag(*near, "Player"), far);
    // Reaching the root without a match gives null.
    EXPECT_EQ(CU::FindParentWithTag(*far, "Player"), nullptr);
    EXPECT_EQ(CU::FindParentWithTag(*self, "Enemy"), nullptr);
}

// The root carries the tag but is not part of the result, which holds descendants only.
TEST_F(CommonUtilitiesTest, FindObjectsWithTagSearchesDepthFirstInChildOrderIncludingInactive) {
    GameObject* root = Make("root", nullptr, "Tile");
    GameObject* a = Make("a", root, "Tile");
    Make("a1", a, "Tile");
    Make("a2", a);
    // Untagged itself, yet its child b1 must be found: the walk goes on below objects that do not
    // match.
    GameObject* b = Make("b", root);
    GameObject* b1 = Make("b1", b, "Tile");
    // Being inactive does not hide an object from this search.
    b1->SetActive(false);
    Make("c", root, "Tile");
    EXPECT_EQ(Names(CU::FindObjectsWithTag(*root->transform(), "Tile")),
              (std::vector<std::string>{"a", "a1", "b1", "c"}));
    EXPECT_TRUE(CU::FindObjectsWithTag(*root->transform(), "Target").empty());
}

// Scaling about a pivot also moves the object, since its distance from the pivot grows with it.
TEST_F(CommonUtilitiesTest, ScaleAroundMovesAwayFromThePivotByTheXRatio) {
    Transform& t = *Make("t")->transform();
    t.SetLocalPosition({3, 1, 0});
    t.SetLocalScale({1, 1, 1});
    // The object lies 2 to the right of the pivot. The x scale goes from 1 to 2, so the distance
    // becomes 4 and x ends at 1 + 4 = 5. In y and z it is level with the pivot and does not move.
    CU::ScaleAround(t, {1, 1, 0}, {2, 5, 7});
    ExpectNear(t.localScale(), {2, 5, 7});
    ExpectNear(t.localPosition(), {5, 1, 0});
}

// An inactive object stops the walk: neither it nor what lies below it gets the layer.
TEST_F(CommonUtilitiesTest, AssignLayerToHierarchyReachesTheObjectAndItsActiveDescendants) {
    GameObject* root = Make("root");
    GameObject* child = Make("child", root);
    GameObject* grandchild = Make("grandchild", child);
    GameObject* hidden = Make("hidden", root);
    // Its own switch stays on; it is left out only because its parent is off.
    GameObject* underHidden = Make("underHidden", hidden);
    hidden->SetActive(false);
    CU::AssignLayerToHierarchy(*root, 5);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(child->layer(), 5);
    EXPECT_EQ(grandchild->layer(), 5);
    EXPECT_EQ(hidden->layer(), 0);
    EXPECT_EQ(underHidden->layer(), 0);
}

TEST_F(CommonUtilitiesTest, CloneSuffixesAreCutAtTheFirstOccurrence) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // The cut takes everything from the first suffix on, so a doubled suffix goes in one step,
    // while a space in front of it stays.
    const Case cases[] = {
        {"Dice(Clone)", "Dice"},
        {"Dice (Clone)", "Dice "},
        {"Dice", "Dice"},
        {"Dice(Clone)(Clone)", "Dice"},
        {"(Clone)", ""},
        {"Dice(clone)", "Dice(clone)"},  // ordinal: case matters
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = Make(c.name);
        // Read before the strip below, while the object still carries the suffix; afterwards both
        // ways would agree trivially.
        EXPECT_EQ(CU::GetNameWithoutClone(*go), c.expected);
        CU::StripCloneFromName(*go);
        EXPECT_EQ(go->name, c.expected);
    }
}

// --- Components ---

namespace {

// Carries no data; the lookups only need its type.
class Marker : public Component {};
class Tuned : public Component {
public:
    float speed = 1;
    int count = 0;
    // Takes over the two values only. The object a component sits on is not part of the copy.
    void CopyMembersFrom(const Tuned& other) {
        speed = other.speed;
        count = other.count;
    }
};
// Adds no members, so nothing but its type sets it apart from Tuned.
class TunedMore : public Tuned {};
// An interface and not a component, so it is reached only through components that also derive from
// it.
class Probe {
public:
    virtual ~Probe() = default;
};
class ProbeComponent : public Component, public Probe {};

}  // namespace

// The result follows the order of the input list, not that in which the objects were made.
TEST_F(CommonUtilitiesTest, GetItemsAsTKeepsOrderAndSkipsObjectsWithoutOne) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    GameObject* c = Make("c");
    auto* ma = a->AddComponent<Marker>();
    auto* mc = c->AddComponent<Marker>();
    // Objects without the component and null entries are both dropped, which leaves two results
    // from four entries.
    const std::vector<Transform*> transforms{c->transform(), b->transform(), nullptr, a->transform()};
    EXPECT_EQ(CU::GetItemsAsT<Marker>(transforms), (std::vector<Marker*>{mc, ma}));
}

// Success returns the target, a refusal returns null.
TEST_F(CommonUtilitiesTest, GetCopyOfCopiesOnlyBetweenExactlyTheSameType) {
    GameObject* go = Make("go");
    auto* target = go->AddComponent<Tuned>();
    auto* source = go->AddComponent<Tuned>();
    source->speed = 4;
    source->count = 7;
    EXPECT_EQ(CU::GetCopyOf<Tuned>(target, source), target);
    EXPECT_EQ(target->speed, 4);
    EXPECT_EQ(target->count, 7);

    auto* derived = go->AddComponent<TunedMore>();
    derived->speed = 9;
    // The pointer converts to Tuned, but the object behind it is a TunedMore. That is refused, and
    // the target keeps 4 rather than taking 9.
    EXPECT_EQ(CU::GetCopyOf<Tuned>(target, derived), nullptr);
    EXPECT_EQ(target->speed, 4);
}

// The copy is a new component on the other object, with the original's values already in it.
TEST_F(CommonUtilitiesTest, AddComponentAddsACopy) {
    GameObject* from = Make("from");
    auto* original = from->AddComponent<Tuned>();
    original->speed = 2.5f;
    GameObject* to = Make("to");
    Tuned* added = CU::AddComponent(*to, *original);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->gameObject(), to);
    EXPECT_EQ(added->speed, 2.5f);
}

// Finds components by an interface they implement, at the roots and further down.
TEST_F(CommonUtilitiesTest, FindInterfacesWalksRootsInOrderAndSkipsInactiveObjects) {
    GameObject* first = Make("first");
    auto* p1 = first->AddComponent<ProbeComponent>();
    GameObject* hidden = Make("hidden", first);
    hidden->AddComponent<ProbeComponent>();
    // Switched off, so its probe must be missing from the result although its parent's is found.
    hidden->SetActive(false);
    GameObject* second = Make("second");
    auto* p2 = Make("child", second)->AddComponent<ProbeComponent>();
    scene.CreateGameObject("unrelated")->AddComponent<Marker>();
    // A probe in a second scene, which the search must leave out.
    Scene& other = engine.CreateScene("Other");
    other.CreateGameObject("elsewhere")->AddComponent<ProbeComponent>();
    EXPECT_EQ(CU::FindInterfaces<Probe>(), (std::vector<Probe*>{p1, p2}));
}

TEST_F(CommonUtilitiesTest, RandomElementHandlesMissingEmptyAndSingleListsWithoutADraw) {
    const std::vector<int> one{42};
    const std::vector<int> empty;
    // The first value after seeding is noted and the seed set again. If one of the calls below
    // drew a number, the later comparison would see the second value instead.
    Random::InitState(7);
    const float before = Random::value();
    Random::InitState(7);
    EXPECT_EQ(CU::RandomElement(one), 42);
    // With nothing to pick from, the result is the type's default value, 0 for int.
    EXPECT_EQ(CU::RandomElement(empty), 0);
    EXPECT_EQ(CU::RandomElement<int>(nullptr), 0);
    EXPECT_EQ(Random::value(), before);  // the source was not touched

    const std::vector<int> many{1, 2, 3};
    // Slot 0 belongs to no element; it would catch the default value being returned for a filled
    // list.
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 200; ++i) ++seen[static_cast<size_t>(CU::RandomElement(many))];
    EXPECT_EQ(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
}

// Takes a list by reference or by pointer, and a null pointer counts as having no elements.
TEST_F(CommonUtilitiesTest, HasElementsNeedsAPresentNonEmptyList) {
    const std::vector<int> one{1};
    const std::vector<int> empty;
    EXPECT_TRUE(CU::HasElements(one));
    EXPECT_FALSE(CU::HasElements(empty));
    // The type is spelled out because it cannot be deduced from nullptr.
    EXPECT_FALSE(CU::HasElements<int>(nullptr));
    EXPECT_TRUE(CU::HasElements(&one));
}

// --- Vectors and colours ---

TEST(CommonUtilitiesVectorTest, ChangeReplacesOnlyTheGivenComponents) {
    // Skipped components are passed as nullopt; trailing ones can simply be left off, as in the
    // next line.
    EXPECT_EQ(CU::Change2({1, 2}, std::nullopt, 9.0f), Vector2(1, 9));
    EXPECT_EQ(CU::Change3({1, 2, 3}, 7.0f), Vector3(7, 2, 3));
    EXPECT_EQ(CU::Change4({1, 2, 3, 4}, std::nullopt, std::nullopt, std::nullopt, 0.0f), Vector4(1, 2, 3, 0));
    EXPECT_EQ(CU::Change(Color{0.1f, 0.2f, 0.3f, 0.4f}, std::nullopt, 1.0f), (Color{0.1f, 1.0f, 0.3f, 0.4f}));
    EXPECT_EQ(CU::ChangeAlpha(Color{0.1f, 0.2f, 0.3f, 0.4f}, 0.9f), (Color{0.1f, 0.2f, 0.3f, 0.9f}));
}

// Three routes to the same vector, by degrees, by radians and by building it from the angle, must
// agree. Positive angles turn from x towards y.
TEST(CommonUtilitiesVectorTest, RotationsAndAnglesAgreeInDegreesAndRadians) {
    struct Case {
        float degrees;
        Vector2 rotatedX;  // (1, 0) turned by the angle
    };
    const Case cases[] = {{0, {1, 0}}, {90, {0, 1}}, {180, {-1, 0}}, {-90, {0, -1}}, {45, {0.70710677f, 0.70710677f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const Vector2 byDeg = CU::RotateDeg({1, 0}, c.degrees);
        const Vector2 byRad = CU::RotateRad({1, 0}, c.degrees * CU::kDeg2Rad);
        const Vector2 created = CU::CreateVector2AngleDeg(c.degrees);
        for (Vector2 v : {byDeg, byRad, created}) {
            EXPECT_NEAR(v.x, c.rotatedX.x, kEps);
            EXPECT_NEAR(v.y, c.rotatedX.y, kEps);
        }
        // A half turn can be written as 180 or as -180, so reading the angle back is not checked
        // there.
        if (c.degrees != 180) {
            // The z of 5 must have no influence on the angle.
            EXPECT_NEAR(CU::GetAngleDeg({c.rotatedX.x, c.rotatedX.y, 5}), c.degrees, 1e-3f);
        }
    }
    // A vector off the axes: (x, y) turned by 90 degrees becomes (-y, x), so (2, 1) gives (-1, 2).
    const Vector2 rotated = CU::RotateDeg({2, 1}, 90);
    EXPECT_NEAR(rotated.x, -1, kEps);
    EXPECT_NEAR(rotated.y, 2, kEps);
    // The length of 3 does not matter, only the direction, which is a quarter turn.
    EXPECT_NEAR(CU::GetAngleRad({0, 3, 0}), 1.5707964f, kEps);
}

TEST(CommonUtilitiesVectorTest, V3EqualComparesTheSquaredDistanceWithTheToleranceItself) {
    struct Case {
        Vector3 a, b;
        float tolerance;
        bool equal;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0.5f, 0, 0}, 0.3f, true},    // 0.25 < 0.3, though 0.5 > 0.3
        {{0, 0, 0}, {0.5f, 0, 0}, 0.25f, false},  // strict
        {{1, 1, 1}, {1, 1, 1}, 0, false},         // nothing is below a zero tolerance
        {{1, 2, 3}, {1, 2, 3.1f}, 0.02f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(CU::V3Equal(c.a, c.b, c.tolerance), c.equal) << c.tolerance;
    // Drops the height and keeps the ground plane, with z becoming the second component.
    EXPECT_EQ(CU::XZ({1, 2, 3}), Vector2(1, 3));
}

// Bounds are in degrees and work to both sides of zero; a bound of 0 removes the turn about that
// axis.
TEST(CommonUtilitiesVectorTest, ClampRotationLimitsEachAxisToItsBound) {
    struct Case {
        const char* name;
        Vector3 euler;
        Vector3 bounds;
        Vector3 expected;
    };
    // In the negative case 360 - 45 = 315 is the same turn as -45.
    const Case cases[] = {
        {"YawBeyondTheBound", {0, 90, 0}, {0, 45, 0}, {0, 45, 0}},
        {"YawWithinTheBound", {0, 30, 0}, {0, 45, 0}, {0, 30, 0}},
        {"NegativeYaw", {0, -80, 0}, {0, 45, 0}, {0, 360 - 45, 0}},
        {"PitchZeroBound", {60, 0, 0}, {0, 45, 45}, {0, 0, 0}},
        {"RollOnly", {0, 0, 70}, {10, 10, 20}, {0, 0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion clamped = CU::ClampRotation(EulerToQuaternion(c.euler), c.bounds);
        // Rotations are compared by the angle between them, because different Euler numbers can
        // describe the same one.
        EXPECT_NEAR(AngleBetween(clamped, EulerToQuaternion(c.expected)), 0, 0.01f);
    }
}

// With w at 0 a division by it would give infinity or NaN, so the half turn needs its own check.
TEST(CommonUtilitiesVectorTest, ClampRotationOfAHalfTurnStaysARealRotation) {
    const Quaternion halfTurn{0, 1, 0, 0};  // w, x, y, z: 180 degrees about x
    const Quaternion clamped = CU::ClampRotation(halfTurn, {45, 45, 45});
    EXPECT_FALSE(std::isnan(clamped.w));
    // The turn stays about x and is cut from 180 to 45 degrees.
    EXPECT_NEAR(AngleBetween(clamped, EulerToQuaternion({45, 0, 0})), 0, 0.01f);
}

// --- Rectangles ---

TEST(CommonUtilitiesRectTest, ClampExtendAndContainsGrowOrShrinkByTheDistance) {
    // Covers x from 0 to 10 and y from 0 to 4.
    const Rect rect{0, 0, 10, 4};
    EXPECT_EQ(CU::Clamp2(rect, {-3, 9}), Vector2(0, 4));
    // The distance widens the limits to -1 and 11 in x and to -1 and 5 in y.
    EXPECT_EQ(CU::Clamp2(rect, {-3, 9}, 1), Vector2(-1, 5));
    EXPECT_EQ(CU::Clamp2(rect, {5, 2}, 1), Vector2(5, 2));
    // Only x and y are limited; z passes through.
    EXPECT_EQ(CU::Clamp3(rect, {20, -20, 7}), Vector3(10, 0, 7));
    // Each side moves out by 2, so the corner shifts by -2 and both sizes grow by 4.
    EXPECT_EQ(CU::Extend(rect, 2), (Rect{-2, -2, 14, 8}));

    struct Case {
        Vector2 p;
        float e;
        bool inside;
    };
    // Here a positive distance shrinks the rectangle, the opposite of Clamp2 and Extend: with e =
    // 1 the x range is 1 to 9, so 1.5 is inside. The borders themselves count as outside, which is
    // why x = 1 fails.
    const Case cases[] = {{{5, 2}, 0, true},  {{0, 2}, 0, false},  {{10, 2}, 0, false}, {{5, 4}, 0, false},
                          {{1.5f, 2}, 1, true}, {{1, 2}, 1, false}, {{5, 0.5f}, -1, true}, {{5, 3.5f}, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(CU::Contains(rect, c.p, c.e), c.inside) << c.p.x << "," << c.p.y << " e=" << c.e;
}

// Callers that draw an outline depend on this order: along x first, then up, then back.
TEST(CommonUtilitiesRectTest, CornerPointsGoRoundFromTheMinimumCorner) {
    const auto corners = CU::GetCornerPoints(Rect{0, 0, 2, 1});
    EXPECT_EQ(corners[0], Vector2(0, 0));
    EXPECT_EQ(corners[1], Vector2(2, 0));
    EXPECT_EQ(corners[2], Vector2(2, 1));
    EXPECT_EQ(corners[3], Vector2(0, 1));
}

TEST(CommonUtilitiesRectTest, RandomDrawsStayInsideTheirRectangles) {
    Random::InitState(11);
    // Spans x from -5 to 5 and y from 2 to 8, so a margin of 1 allows -6 to 6 and 1 to 9.
    const Rect rect{-5, 2, 10, 6};
    for (int i = 0; i < 200; ++i) {
        const Vector2 p = CU::RandomPosition(rect, 1);
        EXPECT_GE(p.x, -6);
        EXPECT_LE(p.x, 6);
        EXPECT_GE(p.y, 1);
        EXPECT_LE(p.y, 9);
        const Rect sub = CU::RandomSubRect(rect, 3, 2);
        EXPECT_FLOAT_EQ(sub.width, 3);
        EXPECT_FLOAT_EQ(sub.height, 2);
        // The small allowance covers rounding when position and size are added up.
        EXPECT_GE(sub.xMin(), rect.xMin() - kEps);
        EXPECT_LE(sub.xMax(), rect.xMax() + kEps);
        EXPECT_GE(sub.yMin(), rect.yMin() - kEps);
        EXPECT_LE(sub.yMax(), rect.yMax() + kEps);
    }
}

// A width of 20 is cut to the available 10, which leaves x no room but 0. The height of 4 fits, so
// y may still fall anywhere from 0 to 6.
TEST(CommonUtilitiesRectTest, ASubRectWiderThanTheRectangleSpansItsFullWidth) {
    Random::InitState(3);
    const Rect sub = CU::RandomSubRect(Rect{0, 0, 10, 10}, 20, 4);
    EXPECT_FLOAT_EQ(sub.x, 0);
    EXPECT_FLOAT_EQ(sub.width, 10);
    EXPECT_FLOAT_EQ(sub.height, 4);
    EXPECT_GE(sub.y, 0);
    EXPECT_LE(sub.y + sub.height, 10 + kEps);
}

// --- Settings, layers, numbers ---

TEST(CommonUtilitiesSettingsTest, BoolsAreStoredAsOneAndZeroAndOnlyOneReadsAsTrue) {
    // Starts from empty settings, so "absent" below really is absent.
    Settings::Install(Settings{});
    CU::SettingsSetBool("flag", true);
    EXPECT_EQ(Settings::Get().GetInt("flag"), 1);
    EXPECT_TRUE(CU::SettingsGetBool("flag"));
    CU::SettingsSetBool("flag", false);
    EXPECT_EQ(Settings::Get().GetInt("flag"), 0);
    // The stored 0 has to win over the default of true.
    EXPECT_FALSE(CU::SettingsGetBool("flag", true));

    Settings::Get().SetInt("two", 2);
    // A stored 2 reads as false even though the default is true: the default stands in for a
    // missing key, not for an odd value.
    EXPECT_FALSE(CU::SettingsGetBool("two", true));
    EXPECT_TRUE(CU::SettingsGetBool("absent", true));
    EXPECT_FALSE(CU::SettingsGetBool("absent", false));
    // The settings are shared by the whole program, so they are taken away again before other
    // tests run.
    Settings::Uninstall();
}

// Layers outside 0 to 31 wrap round instead of shifting by an invalid amount.
TEST(CommonUtilitiesLayerTest, ContainsLayerTakesTheLayerModulo32) {
    struct Case {
        uint32_t mask;
        int layer;
        bool contains;
    };
    // 32 is bit 5, so layer 37 matches it, as 37 - 32 = 5. Layer -1 wraps to 31, and 0x11 holds
    // layers 0 and 4.
    const Case cases[] = {{0xFFFFFFFFu, 0, true}, {0xFFFFFFFFu, 31, true}, {32u, 5, true},         {32u, 4, false},
                          {32u, 37, true},        {1u << 31, -1, true},    {0u, 0, false},          {0x11u, 4, true}};
    for (const Case& c : cases) EXPECT_EQ(CU::ContainsLayer(c.mask, c.layer), c.contains) << c.mask << " " << c.layer;
    for (int layer = 0; layer < 32; ++layer) EXPECT_TRUE(CU::ContainsLayer(0xFFFFFFFFu, layer));
}

// The reverse of 1 << layer for masks with a single bit.
TEST(CommonUtilitiesLayerTest, LayerMaskToIntGivesTheLayerOfAOneLayerMask) {
    for (int layer = 0; layer < 32; ++layer) EXPECT_EQ(CU::LayerMaskToInt(1u << layer), layer) << layer;
    EXPECT_EQ(CU::LayerMaskToInt(32u), 5);
    EXPECT_EQ(CU::LayerMaskToInt(0b1100u), 3);  // several layers: the highest one's index
    // Zero is a valid layer, so an empty mask needs a result outside the range.
    EXPECT_EQ(CU::LayerMaskToInt(0u), -1);
}

TEST(CommonUtilitiesNumberTest, RemapIsLinearAndUnclampedAndRoughlyEqualIsStrict) {
    EXPECT_FLOAT_EQ(CU::Remap(5, 0, 10, 100, 200), 150);
    // Beyond the input range the line goes on: 15 is 1.5 times the way, so 100 + 1.5 * 100 = 250.
    EXPECT_FLOAT_EQ(CU::Remap(15, 0, 10, 100, 200), 250);
    // The output range may run downwards: at -0.5 of the way from 200 to 100 the result is 250.
    EXPECT_FLOAT_EQ(CU::Remap(-5, 0, 10, 200, 100), 250);
    // The difference is exactly 0.5, and equal to the tolerance is not enough.
    EXPECT_FALSE(CU::RoughlyEqual(1, 1.5f, 0.5f));
    EXPECT_TRUE(CU::RoughlyEqual(1, 1.4f, 0.5f));
    EXPECT_TRUE(CU::RoughlyEqual(-1, -1.4f, 0.5f));
}

// The angle is in radians, and a positive yOffset means that the target lies lower than the start.
TEST(CommonUtilitiesNumberTest, LaunchSpeedReachesTheTarget) {
    // At 45 degrees on level ground the range is v * v / g, so v is the root of 9.81 * 10.
    EXPECT_NEAR(CU::CalculateLaunchSpeed(10, 0, 9.81f, 3.14159265f / 4), std::sqrt(98.1f), 1e-3f);
    // Check the arc itself: at the speed found, the projectile is yOffset lower after covering the distance.
    struct Case {
        float distance, yOffset, angle;
    };
    const Case cases[] = {{10, 0, 0.6f}, {8, 2, 0.3f}, {12, -3, 1.0f}};
    for (const Case& c : cases) {
        const float v = CU::CalculateLaunchSpeed(c.distance, c.yOffset, 9.81f, c.angle);
        // Horizontal speed is constant, so the flight time is the distance divided by it.
        const float t = c.distance / (v * std::cos(c.angle));
        // The usual height formula with its sign turned, since yOffset counts downwards. A yOffset
        // of -3 is thus a target 3 higher.
        const float drop = -(v * std::sin(c.angle) * t - 0.5f * 9.81f * t * t);
        EXPECT_NEAR(drop, c.yOffset, 1e-3f) << c.distance << " " << c.yOffset;
    }
    // Even a straight line at 0.3 rad climbs only about 3.1 over a distance of 10, and the target
    // is 20 up. Callers have to expect NaN in such a case.
    EXPECT_TRUE(std::isnan(CU::CalculateLaunchSpeed(10, -20, 9.81f, 0.3f)));  // too steep to reach at that angle
}

TEST(CommonUtilitiesNumberTest, RandomSignBoolAndCircleStayInTheirRanges) {
    // The fixed seed makes the draws, and so the counts below, the same in each run.
    Random::InitState(5);
    int negatives = 0;
    int trues = 0;
    for (int i = 0; i < 200; ++i) {
        const int sign = CU::RandomSign();
        EXPECT_TRUE(sign == -1 || sign == 1);
        // The comparison adds 1 or 0, which makes this a count.
        negatives += sign < 0;
        trues += CU::RandomBool();
        const Vector2 p = CU::RandomOnUnitCircle();
        EXPECT_NEAR(glm::length(p), 1, kEps);
    }
    // Neither outcome may be missing: a function stuck on one value would pass the range check
    // above.
    EXPECT_GT(negatives, 0);
    EXPECT_LT(negatives, 200);
    EXPECT_GT(trues, 0);
    EXPECT_LT(trues, 200);
}

// --- Camera and canvas ---

TEST_F(CommonUtilitiesTest, ViewportWorldSizeFollowsTheFieldOfViewAndAspect) {
    auto* camera = Make("camera")->AddComponent<Camera>();
    camera->fieldOfView = 60;
    // The height is twice the tangent of half the field of view times the distance, here about
    // 11.55.
    const float height = 2 * std::tan(30 * CU::kDeg2Rad) * 10;
    const Vector2 given = CU::CalculateViewportWorldSizeAtDistance(*camera, 10, 2);
    EXPECT_NEAR(given.y, height, kEps);
    // The aspect passed in, 2, is used for the width rather than the camera's own.
    EXPECT_NEAR(given.x, 2 * height, kEps);
    camera->SetAspect(0.5f);
    // Without an aspect the camera's 0.5 applies, and the width is about 5.77.
    const Vector2 own = CU::CalculateViewportWorldSizeAtDistance(*camera, 10);
    EXPECT_NEAR(own.x, 0.5f * height, kEps);
}

TEST_F(CommonUtilitiesTest, WorldToCanvasPositionPutsThePointUnderItsScreenPosition) {
    auto* camera = Make("camera")->AddComponent<Camera>();
    camera->SetPixelSize(200, 100);
    GameObject* canvasObject = Make("canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    // Constant pixel size and a canvas as large as the camera's picture let canvas units equal
    // pixels, so the screen point can serve as the expected value.
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->screenSizeOverride = {200, 100};
    auto* canvasRect = canvasObject->AddComponent<RectTransform>();
    // Puts the canvas origin in the corner where screen coordinates start; with a centred pivot
    // the results would be shifted by half the size.
    canvasRect->pivot = {0, 0};

    const Vector3 world{1, 0.5f, 10};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    const Vector2 local = CU::WorldToCanvasPosition(*canvas, *canvasRect, *camera, world);
    EXPECT_NEAR(local.x, screen.x, 1e-3f);
    EXPECT_NEAR(local.y, screen.y, 1e-3f);
    // A point straight ahead lands in the middle, at half of 200 and half of 100.
    const Vector2 centre = CU::WorldToCanvasPosition(*canvas, *canvasRect, *camera, {0, 0, 10});
    EXPECT_NEAR(centre.x, 100, 1e-3f);
    EXPECT_NEAR(centre.y, 50, 1e-3f);
}

// --- Physics shapes ---

TEST_F(CommonUtilitiesTest, CombinedColliderBoundsEncloseEveryCollidersWorldBox) {
    // This box reaches from 0 to 2 in x, which sets the upper x limit of the result.
    GameObject* a = Make("a");
    a->transform()->SetPosition({1, 0, 0});
    a->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    GameObject* b = Make("b");
    b->transform()->SetPosition({0, 5, 0});
    // The object's scale doubles the radius to 1, so the sphere reaches up to y 6 and sets the
    // upper y limit.
    b->transform()->SetLocalScale({2, 2, 2});
    b->AddComponent<SphereCollider>()->SetRadius(0.5f);
    GameObject* c = Make("c");
    c->transform()->SetPosition({0, 0, -4});
    auto* capsule = c->AddComponent<CapsuleCollider>();
    capsule->SetDirection(2);  // along z: 3 long, radius 0.5

    // The null entry has to be skipped without stretching the bounds.
    const std::vector<Collider*> colliders{a->GetComponent<Collider>(), nullptr, b->GetComponent<Collider>(),
                                           c->GetComponent<Collider>()};
    const Bounds bounds = CU::CombineColliderBounds(colliders);
    ExpectNear(bounds.min(), {-1, -1, -5});
    ExpectNear(bounds.max(), {2, 6, 1});

    // A single collider gives just its own box, not one that also takes in the origin.
    const Bounds one = CU::CombineColliderBounds({a->GetComponent<Collider>()});
    ExpectNear(one.min(), {0, -1, -1});
    ExpectNear(one.max(), {2, 1, 1});
    // An empty list gives bounds of zero size.
    const Bounds none = CU::CombineColliderBounds({});
    ExpectNear(none.size(), {0, 0, 0});
}

// Turned by 45 degrees, the square of side 2 points a corner along x and z. Half its diagonal is
// the root of 2, while the height stays at 1.
TEST_F(CommonUtilitiesTest, CombinedBoundsOfATurnedBoxEncloseItsCorners) {
    GameObject* a = Make("a");
    a->transform()->SetEulerAngles({0, 45, 0});
    a->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    const Bounds bounds = CU::CombineColliderBounds({a->GetComponent<Collider>()});
    ExpectNear(bounds.max(), {std::sqrt(2.0f), 1, std::sqrt(2.0f)}, 1e-3f);
}

TEST_F(CommonUtilitiesTest, CapsuleCastDataGivesTheSphereCentresUnderTheWorldScale) {
    GameObject* parent = Make("parent");
    // Scales the child's radius, height and centre alike, so the values set below all double.
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* body = Make("body", parent);
    auto* capsule = body->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3);
    capsule->SetCenter({0, 1, 0});
    Vector3 p1, p2;
    float radius = 0;
    // The position passed in replaces the body's own, which is the origin here; it moves both
    // points by 10 in x.
    CU::GetCapsuleCastData(*capsule, {10, 0, 0}, p1, p2, radius);
    // World radius 1, height 6: the sphere centres lie 4 apart around the scaled centre (0, 2, 0).
    EXPECT_FLOAT_EQ(radius, 1);
    // The scaled centre is at y 2 and half the gap is 2, so the points lie at y 0 and 4, the lower
    // one first.
    ExpectNear(p1, {10, 0, 0});
    ExpectNear(p2, {10, 4, 0});
}
