// FindDeep: a breadth-first search by exact name, the parent itself first.
#include "subsystems/racer/TransformExtension.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace {

using engine::GameObject;
using engine::Transform;

// Root
//   A
//     Deep "Twin"        depth 2, met first depth first
//     Pair "Pair"        depth 2, first of the pair
//   Twin                 depth 1: the shallower twin
//   B
//     Pair "Pair"        depth 2, second of the pair
//     Hidden (inactive)
//       Leaf
//   Root                 a child named like the parent
class TransformExtensionTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    std::map<std::string, Transform*> at;  // by label

    TransformExtensionTest() {
        Add("root", "Root", nullptr);
        Add("a", "A", "root");
        Add("deepTwin", "Twin", "a");
        Add("firstPair", "Pair", "a");
        Add("twin", "Twin", "root");
        Add("b", "B", "root");
        Add("secondPair", "Pair", "b");
        Add("hidden", "Hidden", "b")->gameObject()->SetActive(false);
        Add("leaf", "Leaf", "hidden");
        Add("innerRoot", "Root", "root");
    }
    Transform* Add(const std::string& label, const char* name, const char* parent) {
        GameObject* go = scene.CreateGameObject(name, parent ? at.at(parent) : nullptr);
        return at[label] = go->transform();
    }
};

struct SearchCase {
    const char* what;
    const char* from;   // label
    const char* name;
    const char* found;  // label, or null for none
};

class FindDeepTest : public TransformExtensionTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(FindDeepTest, FindsTheMatchNearestTheParent) {
    const SearchCase& c = GetParam();
    Transform* found = Korvane::TransformExtension::FindDeep(at.at(c.from), c.name);
    EXPECT_EQ(found, c.found ? at.at(c.found) : nullptr) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Searches, FindDeepTest,
    ::testing::Values(SearchCase{"the parent itself first", "root", "Root", "root"},
                      SearchCase{"the shallower of two wins", "root", "Twin", "twin"},
                      SearchCase{"equally deep: the first in child order", "root", "Pair", "firstPair"},
                      SearchCase{"only below the parent", "b", "Twin", nullptr},
                      SearchCase{"below a sub-tree", "b", "Pair", "secondPair"},
                      SearchCase{"inactive ones are searched", "root", "Leaf", "leaf"},
                      SearchCase{"names compare exactly: case", "root", "twin", nullptr},
                      SearchCase{"names compare exactly: no prefix", "root", "Tw", nullptr},
                      SearchCase{"none", "root", "Missing", nullptr}));

TEST_F(TransformExtensionTest, WithoutAParentNothingIsFound) {
    EXPECT_EQ(Korvane::TransformExtension::FindDeep(nullptr, "Root"), nullptr);
}

}  // namespace
