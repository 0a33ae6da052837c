// How a ragdoll racer comes to rest, by world setting: solver iterations 10 and 20, each with the game's sleeping
// thresholds, with Bullet's own (0.8 m/s, 1 rad/s, 2 s) and with sleeping off. The player's racer in the real game
// scene is stood on a random tile of the largest level, facing along the track give or take 20 degrees, and
// launched at power 2..5 (a hop of one to five tiles, mostly onto the track); the same launches for every setting. Its RagdollManager is switched off, so the body is never
// stood up and lies where it lands, as it would until the hand-over. Per setting:
//   settle_s        median time from the launch until the hips read at most 0.01 m/s (the game's "still")
//   residual_rad_s  median over launches of the fastest limb's spin 2 s after landing (jitter; a sleeping limb
//                   reads 0)
//   unsettled_share share of the launches (not counting falls off the track) still moving after 5 s
//   step_us         median physics step of the scene's world while the body lies or flies
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Figures.h"
#include "GameRace.h"
#include "Samples.h"
#include "engine/physics/Rigidbody.h"
#include "game/assembly/Racer.h"
#include "game/assembly/RacerBody.h"
#include "subsystems/aiming/Projectile.h"
#include "subsystems/race/board/LevelData.h"
#include "subsystems/racer/RagdollManager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLaunches = 60;
constexpr float kStandSeconds = 1.0f;  // on the tile before the launch: the standing pose settles
constexpr float kWatchSeconds = 5.0f;  // after the launch
constexpr float kResidualAfter = 2.0f; // s after landing
constexpr float kStillSpeed = 0.01f;   // m/s
constexpr float kFellBelow = -1.0f;    // m: the hips under the track's surface by this much have fallen off
constexpr uint32_t kSeed = 2024;

struct Setting {
    const char* name;
    int iterations;
    float sleepLinear;   // m/s
    float sleepAngular;  // rad/s
    float sleepTime;     // s
};

constexpr engine::PhysicsSettings kGame{};
const Setting kSettings[] = {
    {"iterations_10", 10, kGame.sleepLinearSpeed, kGame.sleepAngularSpeed, kGame.sleepTime},
    {"iterations_20", 20, kGame.sleepLinearSpeed, kGame.sleepAngularSpeed, kGame.sleepTime},
    {"iterations_10_bullet_sleep", 10, 0.8f, 1.0f, 2.0f},
    {"iterations_20_bullet_sleep", 20, 0.8f, 1.0f, 2.0f},
    {"iterations_10_no_sleep", 10, 0.0f, 0.0f, kGame.sleepTime},
    {"iterations_20_no_sleep", 20, 0.0f, 0.0f, kGame.sleepTime},
};

struct Outcome {
    bench::Samples settle, residual, step;
    int settled = 0, unsettled = 0, fell = 0;
};

struct Launch {
    int tile;
    float yaw;    // degrees off the tile's facing
    float power;  // m/s up and forward
};

// The last tiles are left out: a hop from them reaches the finish, and the victory takes the body away.
constexpr int kTilesBeforeFinish = 6;

std::vector<Launch> Launches(size_t tiles) {
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> tile(0, std::max(0, static_cast<int>(tiles) - 1 - kTilesBeforeFinish));
    std::uniform_real_distribution<float> yaw(-20.0f, 20.0f), power(2.0f, 5.0f);
    std::vector<Launch> out;
    for (int i = 0; i < kLaunches; ++i) out.push_back({tile(random), yaw(random), power(random)});
    return out;
}

Outcome Measure(const Setting& setting) {
    Outcome out;
    engine::PhysicsSettings physics;
    physics.solverIterations = setting.iterations;
    physics.sleepLinearSpeed = setting.sleepLinear;
    physics.sleepAngularSpeed = setting.sleepAngular;
    physics.sleepTime = setting.sleepTime;
    bench::GameRace race({.racers = 4, .physics = physics});
    if (!race.WaitForLevel()) return out;
    engine::GameObject* player = race.scene().FindWithTag("Player");
    auto* manager = player ? player->GetComponent<RagdollManager>() : nullptr;
    engine::Transform* ragdoll = player ? player->transform()->Find(RacerNames::kRagdoll) : nullptr;
    engine::Transform* hips = player ? player->transform()->Find(RacerPaths::kHips) : nullptr;
    if (!manager || !ragdoll || !hips) return out;
    manager->SetEnabled(false);
    auto& body = *hips->GetComponent<engine::Rigidbody>();
    auto& projectile = *hips->GetComponent<Projectile>();
    std::vector<engine::Rigidbody*> limbs;
    ragdoll->gameObject()->GetComponentsInChildren(limbs);
    std::erase_if(limbs, [](const engine::Rigidbody* rb) { return rb->isKinematic(); });

    Clock::time_point stepStart;
    bool watching = false;
    race.OnBeforePhysics([&] { stepStart = Clock::now(); });
    race.OnAfterPhysics([&] {
        if (watching) out.step.Add(std::chrono::duration<double, std::micro>(Clock::now() - stepStart).count());
    });

    const TileList& tiles = race.game().assets().levelData->allSortedTiles;
    for (const Launch& launch : Launches(tiles.size())) {
        if (!body.isActiveAndEnabled()) {
            std::fprintf(stderr, "ragdoll: the racer's body left the world (a finish?); launches stop here\n");
            break;
        }
        const engine::Transform* tile = tiles[static_cast<size_t>(launch.tile)].Get()->transform();
        const engine::Quaternion facing = tile->rotation() * engine::EulerToQuaternion({0, launch.yaw, 0});
        ragdoll->SetPositionAndRotation({tile->position().x, RagdollManager::kStandHeight, tile->position().z}, facing);
        hips->SetLocalPosition({0, 0, 0});
        manager->ResetJoints(true);
        for (float t = 0; t < kStandSeconds; t += bench::kFrameSeconds) race.Frame();

        const float surface = tile->position().y;
        projectile.initialVelocity.SetValue(facing * engine::Vector3(0, launch.power, launch.power));
        manager->StartProject();
        watching = true;
        bool fallingFast = false, fell = false;
        float landed = -1, settled = -1;
        for (float t = bench::kFrameSeconds; t <= kWatchSeconds + 1e-3f; t += bench::kFrameSeconds) {
            race.Frame();
            const engine::Vector3 v = body.velocity();
            if (hips->position().y < surface + kFellBelow) {
                fell = true;
                break;
            }
            fallingFast = fallingFast || v.y < -1.0f;
            if (landed < 0 && fallingFast && v.y > -0.5f) landed = t;
            if (landed >= 0 && settled < 0 && glm::length(v) <= kStillSpeed) settled = t;
            if (landed >= 0 && std::abs(t - (landed + kResidualAfter)) < 0.5f * bench::kFrameSeconds) {
                float fastest = 0;
                for (const engine::Rigidbody* limb : limbs) fastest = std::max(fastest, glm::length(limb->angularVelocity()));
                out.residual.Add(fastest);
            }
        }
        watching = false;
        if (fell) {
            ++out.fell;
        } else if (settled >= 0) {
            ++out.settled;
            out.settle.Add(settled);
        } else {
            ++out.unsettled;
        }
    }
    return out;
}

}  // namespace

int main() {
    std::vector<std::pair<std::string, double>> figures;
    for (const Setting& setting : kSettings) {
        const Outcome o = Measure(setting);
        const int counted = o.settled + o.unsettled;
        std::printf("%s: %d settled (p90 %.2f s), %d still moving after %.0f s, %d fell off; step p90 %.1f us\n",
                    setting.name, o.settled, o.settle.Percentile(0.9), o.unsettled, kWatchSeconds, o.fell,
                    o.step.Percentile(0.9));
        const std::string n = setting.name;
        figures.push_back({"settle_s_" + n, o.settle.Median()});
        figures.push_back({"residual_rad_s_" + n, o.residual.Median()});
        figures.push_back({"unsettled_share_" + n, counted > 0 ? static_cast<double>(o.unsettled) / counted : 0.0});
        figures.push_back({"step_us_" + n, o.step.Median()});
    }
    bench::PrintFigures(figures);
    return 0;
}
