// Materials, property blocks and the shared-against-own material rule of renderers.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderNames.h"

namespace engine {
namespace {

// A shader property's value is followed from where it is stored to the renderer that draws with
// it. A Material keeps typed values by name, and its shader name chooses the render queue.
// ResolveProperty looks in a property block first and then in the material. A renderer starts on a
// material it shares with others and moves to a private copy when material() is called, until
// SetSharedMaterial puts it back. The renderer tests depend on that order of calls, since the
// fixture gives both renderers the same shared object.
TEST(Material, PropertiesReadBackByTypeAndMissingOnesReadAsZero) {
    Material m(Shaders::kTile);
    m.SetFloat("_MaskOpacity", 0.25f);
    m.SetInt("_Mode", 3);
    m.SetColor("_Background", Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(m.GetFloat("_MaskOpacity"), 0.25f);
    EXPECT_EQ(m.GetInt("_Mode"), 3);
    EXPECT_EQ(m.GetColor("_Background"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0);
    EXPECT_EQ(m.GetColor("_Missing"), Color::Clear());
    // The stored type must match the getter: reading the colour as a float gives 0, not its first
    // component 0.1.
    EXPECT_FLOAT_EQ(m.GetFloat("_Background"), 0) << "a colour is not read as a float";
    m.SetFloat("_Background", 2);
    EXPECT_FLOAT_EQ(m.GetFloat("_Background"), 2) << "writing another type replaces the value";
    // The three entries are _MaskOpacity, _Mode and _Background. Reading _Missing adds no entry,
    // and rewriting _Background as a float reuses its slot.
    EXPECT_EQ(m.properties().values().size(), 3u);
}

// The copy constructor is not a plain copy: it appends " (Instance)" to the name, while shader,
// queue and values carry over as they are.
TEST(Material, ACopyKeepsValuesAndShaderButChangesApart) {
    Material shared(Shaders::kOverlay, "TileLight");
    shared.SetFloat(ShaderProps::kGlobalOpacity, 0.5f);
    Material copy(shared);
    EXPECT_EQ(copy.shader(), Shaders::kOverlay);
    EXPECT_EQ(copy.name, "TileLight (Instance)");
    EXPECT_EQ(copy.renderQueue, RenderQueue::Transparent);
    // Writing 1 to the copy must leave 0.5 in the source, which would fail if the two objects
    // shared one property store.
    copy.SetFloat(ShaderProps::kGlobalOpacity, 1);
    EXPECT_FLOAT_EQ(shared.GetFloat(ShaderProps::kGlobalOpacity), 0.5f);
}

struct QueueCase {
    const char* shader;
    RenderQueue queue;
    // Names the case in test output.
    friend void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.shader; }
};

class MaterialQueue : public ::testing::TestWithParam<QueueCase> {};

// Only the shader name is passed in, so the queue has to come from the constructor and not from a
// later setter.
TEST_P(MaterialQueue, BuiltInShadersChooseOpaqueOrTransparent) {
    EXPECT_EQ(Material(GetParam().shader).renderQueue, GetParam().queue) << GetParam().shader;
}

INSTANTIATE_TEST_SUITE_P(Shaders, MaterialQueue,
                         ::testing::Values(QueueCase{Shaders::kLit, RenderQueue::Opaque},
                                           QueueCase{Shaders::kTile, RenderQueue::Opaque},
                                           QueueCase{Shaders::kOverlay, RenderQueue::Transparent},
                                           QueueCase{Shaders::kLine, RenderQueue::Transparent},
                                           QueueCase{Shaders::kParticle, RenderQueue::Transparent}));

TEST(Material, PropertyIdsAreStableAndNamedBack) {
    // The number itself does not matter, only that the same name gives it again and another name
    // gives a different one. An id that was never handed out, such as -1, yields a placeholder
    // name.
    const int id = PropertyToID("_SomethingNew");
    EXPECT_EQ(PropertyToID("_SomethingNew"), id);
    EXPECT_NE(PropertyToID("_SomethingElse"), id);
    EXPECT_EQ(PropertyName(id), "_SomethingNew");
    EXPECT_EQ(PropertyName(-1), "<unknown property>");
}

// The block sets only the background, so that lookup ends in the block with green although the
// material holds red. The mask opacity is absent there and falls through to the material's 0.3.
TEST(Material, ABlockValueWinsOverTheMaterialAndOthersFallThrough) {
    Material m(Shaders::kTile);
    m.SetColor(ShaderProps::kBackground, Color(1, 0, 0));
    m.SetFloat(ShaderProps::kMaskOpacity, 0.3f);
    MaterialPropertyBlock block;
    block.SetColor(ShaderProps::kBackground, Color(0, 1, 0));
    const PropertyValue* bg = ResolveProperty(PropertyToID(ShaderProps::kBackground), m, &block);
    const PropertyValue* mask = ResolveProperty(PropertyToID(ShaderProps::kMaskOpacity), m, &block);
    // These are assertions that stop the test because both pointers are dereferenced below.
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(Color::FromVector4(bg->value), Color(0, 1, 0));
    // A float property is held in the x component of the vector value.
    EXPECT_FLOAT_EQ(mask->value.x, 0.3f);
    // A name found in neither place resolves to null, so a caller has to test the pointer before
    // reading a value.
    EXPECT_EQ(ResolveProperty(PropertyToID("_Nothing"), m, &block), nullptr);
}

class RendererMaterialTest : public ::testing::Test {
protected:
    RendererMaterialTest() {
        shared->SetColorMain(Color(0.5f, 0.5f, 0.5f));
        // The loop variable is a reference to the pointer, so the assignment fills the array and
        // not a temporary.
        for (MeshRenderer*& r : renderers) {
            r = engine.activeScene().CreateGameObject("Tile")->AddComponent<MeshRenderer>();
            r->mesh = Meshes::Box();
            r->SetSharedMaterial(shared);
        }
    }
    Engine engine;
    std::shared_ptr<Material> shared = std::make_shared<Material>(Shaders::kLit, "Shared");
    MeshRenderer* renderers[2] = {};
};

TEST_F(RendererMaterialTest, MaterialGivesTheRendererItsOwnCopyOnFirstUseOnly) {
    Material* own = renderers[0]->material();
    ASSERT_NE(own, shared.get());
    EXPECT_EQ(renderers[0]->material(), own) << "the copy is made once";
    own->SetColorMain(Color(1, 0, 0));
    EXPECT_EQ(shared->color(), Color(0.5f, 0.5f, 0.5f));
    // This compares pointers: the second renderer still holds the very same object, not an equal
    // one.
    EXPECT_EQ(renderers[1]->sharedMaterial(), shared);
    EXPECT_TRUE(renderers[0]->hasOwnMaterial());
    EXPECT_FALSE(renderers[1]->hasOwnMaterial());

    // The raw pointer own is not used after this call, because the copy it pointed to is dropped
    // here.
    renderers[0]->SetSharedMaterial(shared);
    EXPECT_FALSE(renderers[0]->hasOwnMaterial()) << "setting a shared material drops the copy";
    EXPECT_EQ(renderers[0]->sharedMaterial()->color(), Color(0.5f, 0.5f, 0.5f));
}

TEST_F(RendererMaterialTest, SharedMaterialChangesReachEveryRendererThatHasNoCopy) {
    // The edit goes through the shared object after both renderers were given it, so they see it
    // without being assigned again.
    shared->SetColorMain(Color(0, 0, 1));
    EXPECT_EQ(renderers[0]->sharedMaterial()->color(), Color(0, 0, 1));
    EXPECT_EQ(renderers[1]->sharedMaterial()->color(), Color(0, 0, 1));
}

TEST_F(RendererMaterialTest, APropertyBlockIsCopiedInAndAnEmptyOneClearsIt) {
    MaterialPropertyBlock block;
    block.SetColor(ShaderProps::kBackground, Color(0, 1, 0));
    renderers[0]->SetPropertyBlock(block);
    block.SetColor(ShaderProps::kBackground, Color(1, 1, 0));  // later edits do not leak in
    MaterialPropertyBlock read;
    renderers[0]->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor(ShaderProps::kBackground), Color(0, 1, 0));
    EXPECT_FALSE(renderers[1]->HasPropertyBlock());

    // An empty block counts as no block at all: propertyBlock() goes back to null and does not
    // point at a block without values.
    renderers[0]->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(renderers[0]->HasPropertyBlock());
    EXPECT_EQ(renderers[0]->propertyBlock(), nullptr);
}

TEST(Renderer, ARendererWithoutMaterialHasNoOwnCopyToGive) {
    Engine engine;
    auto* r = engine.activeScene().CreateGameObject("Empty")->AddComponent<MeshRenderer>();
    // With nothing to copy, material() returns null and does not make a default material.
    EXPECT_EQ(r->material(), nullptr);
}

}  // namespace
}  // namespace engine
