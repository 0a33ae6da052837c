/*
 * Fills a caller's Scene with GameObjects by running one builder per kind of scenery, in a fixed
 * order, and returns the camera's object. The builders share no state: what ties them together is
 * TrackPoint, a pure function from tile index to world position, which places tiles, gate, racers,
 * arc end, confetti and camera target alike. The tile count is clamped once in BuildBusyScene and
 * the same value goes to each builder that needs the track's length. Scatter starts from a
 * constant and the confetti seeds are constants too, so equal counts ask for the same scene on
 * each run.
 */
#pragma once
// The render benchmark's busy scene, built in code at the sizes it names: a winding track of numbered tiles with
// their flash overlays, dice towers, a finish gate, skinned racers of several parts, a trajectory arc and confetti,
// seen by a main camera. Header-only, as the other benchmark helpers.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/TextLabel.h"

namespace busy_scene {

using namespace engine;

// Requested sizes, not all taken literally: fewer than 4 tiles are raised to 4, a racer has at
// least 6 parts, and the particle count is divided among three emitters.
struct SceneCounts {
    int tiles = 14;
    int racers = 4;
    int partsPerRacer = 8;
    int trajectoryPoints = 30;
    int particles = 120;
};

namespace detail {

// Distance along z between neighbouring tile centres. The ground's centre and the dice towers'
// spacing derive from it as well, so a change here stretches the whole scene.
inline constexpr float kTileSpacing = 2.7f;

// The track's centre line: gentle S-curves along +z.
inline Vector3 TrackPoint(int index) {
    // Computed rather than looked up, so indices outside the track are valid: BuildTrack asks for
    // -1 and for count. Index 1 gives z = 2.7 and x = sin(0.243) * 3, about 0.72.
    const float z = static_cast<float>(index) * kTileSpacing;
    return {std::sin(z * 0.09f) * 3.0f, 0, z};
}

// Each call makes a new material, so a caller wanting several renderers to share one must keep the
// result, as BuildDiceTowers does.
inline std::shared_ptr<Material> Lit(Color c, float gloss = 0.4f) {
    auto m = std::make_shared<Material>(Shaders::kLit);
    m->SetColorMain(c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// A small deterministic generator for the scenery (the game's random source stays untouched).
struct Scatter {
    uint32_t state = 12345;
    float Next() {
        // Unsigned arithmetic wraps modulo 2^32, which is what keeps the sequence defined and
        // repeatable.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits over 2^24 give a value from 0 up to but not including 1. A float holds
        // 24 significant bits, so the conversion is exact and never rounds up to 1.
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

// How one kind of tile looks. The prefix holds just the plus sign, since std::to_string already
// writes the minus of a negative value.
struct TileStyle {
    Color background;
    float border;
    Color text;
    Color outline;
    float outlineWidth;
    const char* prefix;
};

inline void BuildTrack(Scene& scene, int count) {
    auto tileMesh = Meshes::RoundedBox({2.3f, 0.45f, 2.3f}, 0.14f, 2);
    auto tileMaterial = std::make_shared<Material>(Shaders::kTile, "Tile");
    auto flashMesh = Meshes::Quad({2.1f, 2.1f});
    auto flashMaterial = std::make_shared<Material>(Shaders::kOverlay, "TileLight");
    const TileStyle normal{{0.97f, 0.93f, 0.84f, 1}, 0.9f, {0.3f, 0.32f, 0.42f, 1}, Color::White(), 0.0f, ""};
    const TileStyle positive{{0.35f, 0.82f, 0.42f, 1}, 1.0f, Color::White(), {0.1f, 0.4f, 0.15f, 1}, 0.45f, "+"};
    const TileStyle negative{{0.93f, 0.33f, 0.33f, 1}, 1.0f, Color::White(), {0.5f, 0.1f, 0.1f, 1}, 0.45f, ""};
    for (int i = 0; i < count; ++i) {
        // Every fifth tile lifts the racer forward, every seventh sends it back.
        const TileStyle& style = (i % 5 == 3) ? positive : (i % 7 == 5) ? negative : normal;
        GameObject* tile = scene.CreateGameObject("Tile " + std::to_string(i + 1));
        tile->SetTag("Tile");
        const Vector3 p = TrackPoint(i);
        // The direction runs from the previous point to the next, so a tile follows the curve at
        // its own centre. The z part is 5.4 for any index, so the vector handed to normalize never
        // has zero length.
        const Vector3 ahead = TrackPoint(i + 1) - TrackPoint(i - 1);
        tile->transform()->SetPosition(p);
        tile->transform()->SetRotation(LookRotation(glm::normalize(ahead)));
        auto* surface = tile->AddComponent<MeshRenderer>();
        surface->mesh = tileMesh;
        surface->SetSharedMaterial(tileMaterial);
        // The colours differ per tile while the material is shared, so they travel in a property
        // block on the renderer instead of in the material.
        MaterialPropertyBlock block;
        block.SetColor(ShaderProps::kBackground, style.background);
        block.SetFloat(ShaderProps::kMaskOpacity, style.border);
        surface->SetPropertyBlock(block);

        // The number lies flat on the tile, its top towards the finish, so it reads from behind the racers.
        GameObject* number = scene.CreateGameObject("Number", tile->transform());
        number->transform()->SetLocalPosition({0, 0.24f, 0});
        number->transform()->SetLocalEulerAngles({90, 0, 0});
        auto* label = number->AddComponent<TextLabel>();
        // The kind is recognised by address, so style must stay a reference to one of the three
        // constants; a copy would match none. Index 0 shows 1, index 3 is positive and shows +5 (3
        // % 4 + 2), index 5 is negative and shows -3. Index 33 meets both conditions above and
        // counts as positive, being tested first.
        const int value = (&style == &negative) ? -(i % 3 + 1) : (&style == &positive) ? (i % 4 + 2) : i + 1;
        label->text = std::string(style.prefix) + std::to_string(value);
        label->fontSize = 1.1f;
        label->bold = true;
        label->color = style.text;
        label->outlineColor = style.outline;
        label->outlineWidth = style.outlineWidth;

        GameObject* light = scene.CreateGameObject("Light", tile->transform());
        light->transform()->SetLocalPosition({0, 0.24f, 0});
        auto* overlay = light->AddComponent<MeshRenderer>();
        overlay->mesh = flashMesh;
        overlay->SetSharedMaterial(flashMaterial);
        // Indices 3 and 8 qualify; later positive tiles keep the shared overlay material as it is.
        if (&style == &positive && i < 10) {
            // One tile mid-flash, as when a racer has just landed on it.
            overlay->material()->SetColor(ShaderProps::kTint, positive.background.WithAlpha(0.75f));
            overlay->material()->SetFloat(ShaderProps::kGlobalOpacity, 0.8f);
        }
    }
}

inline void BuildGround(Scene& scene, int tiles) {
    GameObject* ground = scene.CreateGameObject("Ground");
    ground->SetTag("Ground");
    ground->transform()->SetPosition({0, -0.6f, static_cast<float>(tiles) * kTileSpacing * 0.5f});
    auto* r = ground->AddComponent<MeshRenderer>();
    r->mesh = Meshes::Quad({160, 260});
    r->SetSharedMaterial(Lit({0.38f, 0.6f, 0.92f, 1}, 0.1f));
}

inline void BuildDiceTowers(Scene& scene, int tiles) {
    auto dice = Meshes::Dice(1.0f);
    auto material = Lit(Color::White(), 0.6f);
    Scatter rng;
    const int towers = std::max(4, tiles / 2);
    for (int t = 0; t < towers; ++t) {
        const float side = (t % 2 == 0) ? -1.0f : 1.0f;
        // The factors reduce to a step of 2.7 * tiles / towers, spreading the towers over the
        // track's length whatever their number. With 14 tiles there are 7 towers 5.4 apart; with 4
        // tiles the minimum of 4 towers stands 2.7 apart.
        const float z = 3.0f + static_cast<float>(t) * kTileSpacing * 2.0f * (static_cast<float>(tiles) / static_cast<float>(towers * 2));
        // Repeats TrackPoint's curve because z falls between tile indices. The tower then stands 6
        // to 11 units to one side of it. Braced initialisers run left to right, so the x draw
        // precedes the z draw; adding or reordering draws changes all the scenery after them.
        const Vector3 base{std::sin(z * 0.09f) * 3.0f + side * (6.0f + rng.Next() * 5.0f), -0.1f, z + rng.Next() * 2.0f};
        // Truncation gives heights 1 to 4. Heights 1, 2 and 3 are equally likely and 4 half as
        // likely, as it needs a draw of 3 / 3.5 or more.
        const int height = 1 + static_cast<int>(rng.Next() * 3.5f);
        for (int k = 0; k < height; ++k) {
            GameObject* die = scene.CreateGameObject("Dice");
            die->SetTag("IgnoreBounds");
            die->transform()->SetPosition(base + Vector3(0, static_cast<float>(k) * 1.0f, 0));
            die->transform()->SetEulerAngles({0, rng.Next() * 90.0f, 0});
            auto* r = die->AddComponent<MeshRenderer>();
            r->mesh = dice;
            r->SetSharedMaterial(material);
        }
    }
}

inline void BuildFinish(Scene& scene, int tiles) {
    const Vector3 at = TrackPoint(tiles - 1);
    auto post = Meshes::Cylinder(0.22f, 4.0f, 16);
    auto bar = Meshes::RoundedBox({5.2f, 0.7f, 0.4f}, 0.12f, 2);
    auto material = Lit({0.98f, 0.78f, 0.2f, 1}, 0.8f);
    for (float side : {-2.4f, 2.4f}) {
        GameObject* p = scene.CreateGameObject("FinishPost");
        p->transform()->SetPosition(at + Vector3(side, 2.0f, 0));
        auto* r = p->AddComponent<MeshRenderer>();
        r->mesh = post;
        r->SetSharedMaterial(material);
    }
    GameObject* top = scene.CreateGameObject("FinishBar");
    top->transform()->SetPosition(at + Vector3(0, 4.0f, 0));
    auto* r = top->AddComponent<MeshRenderer>();
    r->mesh = bar;
    r->SetSharedMaterial(Lit({0.95f, 0.35f, 0.45f, 1}, 0.6f));
}

// A racer: a root with bones for hips, chest, head, arms and legs; one skinned renderer whose parts follow them.
inline GameObject* BuildRacer(Scene& scene, Vector3 position, Color colour, int parts, bool crown) {
    GameObject* root = scene.CreateGameObject("Racer");
    root->transform()->SetPosition(position);
    auto* skin = root->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMaterial(Lit(colour, 0.7f));
    auto bone = [&](const char* name, Transform* parent, Vector3 local, Vector3 euler = {0, 0, 0}) {
        GameObject* b = scene.CreateGameObject(name, parent);
        b->transform()->SetLocalPosition(local);
        b->transform()->SetLocalEulerAngles(euler);
        return b->transform();
    };
    // Function-level statics: built on the first call, then shared by all racers and kept until
    // the process ends.
    static const auto torso = Meshes::Capsule(0.32f, 1.0f, 16, 5);
    static const auto head = Meshes::Sphere(0.3f, 18, 12);
    static const auto limb = Meshes::Capsule(0.12f, 0.62f, 10, 3);
    static const auto joint = Meshes::Sphere(0.1f, 8, 6);
    Transform* hips = bone("Hips", root->transform(), {0, 0.95f, 0});
    Transform* headBone = bone("Head", hips, {0, 0.78f, 0});
    skin->AddPart(torso, hips, glm::translate(Matrix4(1.0f), Vector3(0, 0.2f, 0)));
    skin->AddPart(head, headBone);
    // Arms raised a little and legs apart, as in a jump.
    const Transform* limbs[4] = {bone("ArmL", hips, {-0.42f, 0.45f, 0}, {0, 0, -35}), bone("ArmR", hips, {0.42f, 0.45f, 0}, {0, 0, 35}),
                                 bone("LegL", hips, {-0.17f, -0.35f, 0}, {15, 0, -8}), bone("LegR", hips, {0.17f, -0.35f, 0}, {-15, 0, 8})};
    // The limb is shifted down from its bone's origin, so turning the bone swings it from near its
    // upper end rather than about its middle.
    for (const Transform* l : limbs) skin->AddPart(limb, const_cast<Transform*>(l), glm::translate(Matrix4(1.0f), Vector3(0, -0.28f, 0)));
    // More parts where asked (the benchmark's 16): knuckles and joints along the limbs.
    for (int extra = 6; extra < parts; ++extra) {
        const Transform* l = limbs[extra % 4];
        // Joints go round the four limbs, one depth per round: -0.1, -0.3, -0.5, then back to
        // -0.1. With 8 parts, one joint lands on each leg; with 16, ten joints reach the third
        // depth on the legs. Beyond 18 parts new joints coincide with earlier ones, adding load
        // but no new shape.
        const float along = -0.1f - 0.2f * static_cast<float>((extra - 6) / 4 % 3);
        skin->AddPart(joint, const_cast<Transform*>(l), glm::translate(Matrix4(1.0f), Vector3(0, along, 0)));
    }
    if (crown) {
        // A child of the head bone, so it follows the head, but with its own MeshRenderer; it is
        // not counted in parts.
        GameObject* c = scene.CreateGameObject("Crown", headBone);
        c->transform()->SetLocalPosition({0, 0.2f, 0});
        c->transform()->SetLocalScale({0.45f, 0.45f, 0.45f});
        auto* r = c->AddComponent<MeshRenderer>();
        r->mesh = Meshes::Crown(5);
        r->SetSharedMaterial(Lit({1.0f, 0.82f, 0.15f, 1}, 1.0f));
    }
    return root;
}

inline void BuildTrajectory(Scene& scene, Vector3 from, Vector3 to, int points) {
    GameObject* go = scene.CreateGameObject("Trajectory");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositionCount(points);
    const float apex = 3.5f;
    for (int i = 0; i < points; ++i) {
        // Needs at least 2 points, since the divisor is points - 1. The first point then falls
        // exactly on from and the last on to.
        const float t = static_cast<float>(i) / static_cast<float>(points - 1);
        Vector3 p = glm::mix(from, to, t);
        // A parabola added to the straight line: 4t(1 - t) is 0 at both ends and 1 halfway, so the
        // arc rises 3.5 above the line at t = 0.5 and 2.625 at t = 0.25.
        p.y += apex * 4 * t * (1 - t);
        line->SetPosition(i, p);
    }
    line->startWidth = 0.22f;
    line->endWidth = 0.12f;
    line->startColor = Color(1, 1, 1, 0.95f);
    line->endColor = Color(1, 0.95f, 0.5f, 0.85f);
}

inline void BuildConfetti(Scene& scene, Vector3 at, int particles) {
    const Color colours[3] = {{1.0f, 0.85f, 0.2f, 1}, {1.0f, 0.4f, 0.6f, 1}, {0.4f, 0.9f, 1.0f, 1}};
    for (int k = 0; k < 3; ++k) {
        GameObject* go = scene.CreateGameObject("Confetti");
        go->transform()->SetPosition(at + Vector3(static_cast<float>(k - 1) * 0.6f, 1.0f, 0));
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 2.5f;
        ps->main.startSpeed = 4.5f;
        ps->main.startSize = 0.28f;
        ps->main.gravityModifier = 0.35f;
        ps->main.startColor = colours[k];
        ps->main.endColor = colours[k].WithAlpha(0.0f);
        ps->main.loop = true;
        ps->main.duration = 1.5f;
        ps->shape.shapeType = ParticleShapeType::Sphere;
        ps->shape.scale = {1.0f, 0.4f, 1.0f};
        // Integer division: 120 gives 40 per emitter, 100 gives 33 each and 99 in all. The
        // lifetime of 2.5 exceeds the loop's 1.5, so this is the size of a burst, not a cap on
        // live particles.
        ps->emission.bursts = {{0.0f, static_cast<float>(particles / 3)}};
        ps->SetRandomSeed(static_cast<uint32_t>(77 + k));
    }
}

}  // namespace detail

inline GameObject* BuildBusyScene(Scene& scene, const SceneCounts& counts = {}) {
    using namespace detail;
    // Use this clamped value below, not counts.tiles, or the gate and confetti would no longer
    // match the track that was built.
    const int tiles = std::max(4, counts.tiles);
    BuildGround(scene, tiles);
    BuildTrack(scene, tiles);
    BuildDiceTowers(scene, tiles);
    BuildFinish(scene, tiles);

    const Color colours[6] = {{0.25f, 0.5f, 1.0f, 1}, {1.0f, 0.55f, 0.15f, 1}, {0.9f, 0.3f, 0.75f, 1},
                              {0.3f, 0.85f, 0.45f, 1}, {0.65f, 0.4f, 1.0f, 1}, {1.0f, 0.9f, 0.3f, 1}};
    // Stays at the origin when there are no racers; the arc and the camera are then placed from
    // there.
    Vector3 player{};
    for (int r = 0; r < counts.racers; ++r) {
        // Racers stand on tiles 1, 2, 3...; the player on the first, the leader wears the crown.
        const int tileIndex = 1 + r;
        const float sideways = (r % 2 == 0 ? -0.7f : 0.7f);
        const Vector3 at = TrackPoint(tileIndex) + Vector3(sideways, 0.22f, 0);
        // Colours repeat after six racers. The last racer gets the crown, so a lone racer is both
        // player and leader.
        GameObject* racer = BuildRacer(scene, at, colours[r % 6], counts.partsPerRacer, r == counts.racers - 1);
        // Opponents face back along the track, turned by -25, 0 or 25 degrees: racer 1 gets 180,
        // racer 2 gets 205, racer 3 gets 155. The player's turn is overwritten below to face the
        // finish.
        racer->transform()->SetEulerAngles({0, 180.0f + 25.0f * static_cast<float>(r % 3 - 1), 0});
        if (r == 0) {
            player = at;
            racer->SetTag("Player");
            racer->transform()->SetEulerAngles({0, 0, 0});
        }
    }
    // The arc ends at index 5 even on a shorter track, as TrackPoint does not depend on the tile
    // count.
    BuildTrajectory(scene, player + Vector3(0, 1.0f, 0), TrackPoint(5) + Vector3(0, 0.3f, 0), counts.trajectoryPoints);
    BuildConfetti(scene, TrackPoint(std::min(tiles - 1, 7)), counts.particles);

    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition(player + Vector3(0.9f, 9.5f, -7.5f));
    // Comes after SetPosition because the viewing direction depends on where the camera stands.
    cam->transform()->LookAt(TrackPoint(4) + Vector3(0, 0, 2));
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 62;
    camera->backgroundColor = Color(0.66f, 0.86f, 0.98f, 1);
    camera->farClipPlane = 300;
    return cam;
}

}  // namespace busy_scene
