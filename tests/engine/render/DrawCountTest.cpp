// The null back end asks renderers to count their draws instead of building them. Each renderer's count must
// agree with what it would add to a draw list, in the cases where it adds nothing as well.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

struct CountCase {
    const char* what;
    std::function<Renderer*(GameObject*)> make;
    int draws;  // what a draw list gets
};

Renderer* Cube(GameObject* go, bool withMaterial) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = Meshes::Box();
    if (withMaterial) r->SetSharedMaterial(std::make_shared<Material>(Shaders::kLit));
    return r;
}

// Adds three parts on three transforms, of which only the two boxes have anything to draw.
Renderer* Skinned(GameObject* go, bool boneDestroyed) {
    auto* r = go->AddComponent<SkinnedMeshRenderer>();
    r->SetSharedMaterial(std::make_shared<Material>(Shaders::kLit));
    GameObject* arm = go->scene().CreateGameObject("Arm", go->transform());
    GameObject* leg = go->scene().CreateGameObject("Leg", go->transform());
    r->AddPart(Meshes::Box(), arm->transform());
    r->AddPart(Meshes::Box(), leg->transform());
    r->AddPart(std::make_shared<Mesh>(), go->transform());  // an empty mesh draws nothing
    // Destroying the leg after its part was added leaves a part whose bone is gone. That part must
    // be skipped, so one draw of the two remains.
    if (boneDestroyed) DestroyImmediate(leg);
    return r;
}

// The points lie one unit apart along x, so no segment has zero length. A single point makes no
// segment and must give no draw.
Renderer* Line(GameObject* go, int points) {
    auto* r = go->AddComponent<LineRenderer>();
    r->SetPositionCount(points);
    for (int i = 0; i < points; ++i) r->SetPosition(i, Vector3(static_cast<float>(i), 0, 0));
    return r;
}

// Brings the system to a state with count live particles: a burst at time 0 is set up, Play starts
// the system and the step of 0.1 carries it past the burst. The lifetime of 10 outlasts that step,
// so none has died when the draws are counted.
Renderer* Particles(GameObject* go, int count) {
    auto* r = go->AddComponent<ParticleSystem>();
    r->main.playOnAwake = false;
    r->main.startLifetime = 10;
    r->SetSharedMaterial(std::make_shared<Material>(Shaders::kParticle));
    r->emission.bursts = {ParticleBurst{0, static_cast<float>(count)}};
    r->Play();
    r->Simulate(0.1f);
    return r;
}

}  // namespace

TEST(DrawCountTest, EachRendererCountsWhatItWouldDraw) {
    const CountCase cases[] = {
        {"a mesh", [](GameObject* go) { return Cube(go, true); }, 1},
        {"a mesh without a material", [](GameObject* go) { return Cube(go, false); }, 0},
        {"a skinned body", [](GameObject* go) { return Skinned(go, false); }, 2},
        {"a skinned body with a bone gone", [](GameObject* go) { return Skinned(go, true); }, 1},
        {"a line of five points", [](GameObject* go) { return Line(go, 5); }, 1},
        {"a line of one point", [](GameObject* go) { return Line(go, 1); }, 0},
        {"twelve particles", [](GameObject* go) { return Particles(go, 12); }, 1},
        {"no particles yet", [](GameObject* go) { return Particles(go, 0); }, 0},
    };
    for (const CountCase& test : cases) {
        SCOPED_TRACE(test.what);
        // A new engine for each case keeps the objects of one case out of the next.
        Engine engine;
        Renderer* renderer = test.make(engine.activeScene().CreateGameObject("Renderer"));
        const CameraView view;
        DrawList list;
        renderer->CollectDraws(view, list);
        RenderStats listed;
        // Totals the collected list item by item, which gives triangles as well as draw calls to
        // hold CountDraws against.
        for (const DrawItem& item : list.items) Renderer::AddDrawCount(item.mesh, item.vertexCount, listed);
        RenderStats counted;
        renderer->CountDraws(view, counted);
        // The table value ties the list to a known number; the two checks after it would also pass
        // if both ways wrongly gave 0.
        EXPECT_EQ(listed.drawCalls, test.draws);
        EXPECT_EQ(counted.drawCalls, listed.drawCalls);
        EXPECT_EQ(counted.triangles, listed.triangles);
    }
}

}  // namespace engine
