// Physics costs: one step of a world holding 6 tumbling ragdolls (11 bodies each) on 100 static boxes, against a
// bare Bullet world of the same bodies and joints built here directly; ray casts into that world; allocations per
// step and per query in steady state.
//
// For the comparison both worlds must move alike, so our ragdolls run without joint drives there (the bare world
// has none) and the bare world gets our friction; the cost with drives on is reported beside it.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "../tests/engine/physics/RagdollFixture.h"
#include "Figures.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

// Steps the same scene in two worlds, one through the engine's physics layer and one in Bullet
// directly, and compares their step times. Both take tile places, ragdoll offsets and launch
// velocities from the same helpers, while BareWorld sets up its bodies and joints by hand and has
// to be kept in line with our layer. One template times either world and leaves the samples in a
// global, from which main takes medians and percentiles. Ray casts and allocation counts use
// worlds of their own.
constexpr float kStep = 0.02f;
constexpr int kRagdolls = 6;
constexpr int kTilesPerSide = 10;  // 100 static boxes
constexpr int kRelaunchEvery = 40;  // steps: keeps the ragdolls tumbling instead of lying still
constexpr int kMeasuredSteps = 1500;
constexpr int kRays = 30;

// Tile tops lie at y 0: the centre is at -0.25 and the boxes are 0.5 high. They are 2.0 wide on a
// 2.1 pitch, leaving gaps of 0.1, and x and z run from -10.5 to 8.4.
Vector3 TileCentre(int i, int k) { return {(i - kTilesPerSide / 2) * 2.1f, -0.25f, (k - kTilesPerSide / 2) * 2.1f}; }
Vector3 RagdollOffset(int r) { return {(r % 3 - 1) * 4.0f, 1.0f + 0.5f * static_cast<float>(r), (r / 3 - 0.5f) * 5.0f}; }
// The velocity varies by ragdoll and round but without random numbers, so both worlds get the same
// launches. s is a whole number from -2 to 2: r = 3 in round 1 gives 24 % 5 = 4, so s = 2 and the
// velocity is (2, 6, 0).
Vector3 Launch(int r, int round) {
    const float s = static_cast<float>((r * 7 + round * 3) % 5) - 2.0f;
    return {s, 6.0f, 2.0f - s};
}

// ---- our layer ------------------------------------------------------------------------------------------------

struct OurWorld {
    Engine engine;
    PhysicsWorld* world = nullptr;
    std::vector<Rigidbody*> hips;
    int steps = 0;

    explicit OurWorld(ragdoll::Drives drives = {}) {
        Scene& scene = engine.activeScene();
        world = &PhysicsWorld::Of(scene);
        for (int i = 0; i < kTilesPerSide; ++i)
            for (int k = 0; k < kTilesPerSide; ++k) {
                GameObject* tile = scene.CreateGameObject("Tile");
                tile->transform()->SetPosition(TileCentre(i, k));
                tile->AddComponent<BoxCollider>()->SetSize({2.0f, 0.5f, 2.0f});
            }
        for (int r = 0; r < kRagdolls; ++r)
            hips.push_back(ragdoll::Build(scene, RagdollOffset(r), drives)[0]->GetComponent<Rigidbody>());
    }
    void Step() {
        if (steps % kRelaunchEvery == 0)
            for (int r = 0; r < kRagdolls; ++r) hips[static_cast<size_t>(r)]->SetVelocity(Launch(r, steps / kRelaunchEvery));
        world->FixedStep(kStep);
        ++steps;
    }
};

// ---- bare Bullet, the same bodies --------------------------------------------------------------------------------

struct BareWorld {
    // Bullet multiplies two frictions where our layer averages them: this gives both the same 0.6.
    static inline const float kFriction = std::sqrt(PhysicsSettings{}.defaultFriction);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    std::vector<btRigidBody*> hips;
    int steps = 0;

    BareWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = PhysicsSettings{}.solverIterations;  // the same solver work as ours
        for (int i = 0; i < kTilesPerSide; ++i)
            for (int k = 0; k < kTilesPerSide; ++k) {
                shapes.push_back(std::make_unique<btBoxShape>(btVector3(1.0f, 0.25f, 1.0f)));
                auto tile = std::make_unique<btCollisionObject>();
                tile->setCollisionShape(shapes.back().get());
                const Vector3 c = TileCentre(i, k);
                tile->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
                tile->setFriction(kFriction);
                world.addCollisionObject(tile.get());
                statics.push_back(std::move(tile));
            }
        const PhysicsSettings settings;
        for (int r = 0; r < kRagdolls; ++r) {
            const Vector3 offset = RagdollOffset(r);
            const size_t first = bodies.size();
            for (const ragdoll::Limb& limb : ragdoll::kLimbs) {
                float smallest = limb.size.x;
                if (limb.ball) {
                    shapes.push_back(std::make_unique<btSphereShape>(limb.size.x));
                } else {
                    const btVector3 half(limb.size.x * 0.5f, limb.size.y * 0.5f, limb.size.z * 0.5f);
                    smallest = std::min({half.x(), half.y(), half.z()});
                    shapes.push_back(std::make_unique<btBoxShape>(half));
                    // The margin shrinks with thin limbs and is capped at 0.04: a box 0.2 by 0.4
                    // by 0.1 has a smallest half extent of 0.05 and gets 0.01.
                    shapes.back()->setMargin(std::min(0.04f, 0.2f * smallest));
                }
                btVector3 inertia;
                shapes.back()->calculateLocalInertia(1.0f, inertia);
                const Vector3 p = limb.position + offset;
                btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shapes.back().get(), inertia);
                info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
                auto body = std::make_unique<btRigidBody>(info);
                body->setSleepingThresholds(settings.sleepLinearSpeed, settings.sleepAngularSpeed);
                body->setFriction(kFriction);
                // Motion in one step beyond the smallest half extent (or the radius of a ball)
                // turns on the swept test, with a sphere a little smaller than the limb. For 0.05
                // that is anything above 2.5 units/s at a 0.02 s step, with a sphere of radius
                // 0.04.
                body->setCcdMotionThreshold(smallest);
                body->setCcdSweptSphereRadius(0.8f * smallest);
                world.addRigidBody(body.get());
                bodies.push_back(std::move(body));
            }
            hips.push_back(bodies[first].get());
            // Limb 0 is the hips and gets no joint. Parent indices count within one ragdoll, so
            // first is added to reach its own bodies.
            for (size_t l = 1; l < ragdoll::kLimbs.size(); ++l) {
                const ragdoll::Limb& limb = ragdoll::kLimbs[l];
                btRigidBody& a = *bodies[first + l];
                btRigidBody& b = *bodies[first + static_cast<size_t>(limb.parent)];
                const btVector3 anchor(limb.anchor.x, limb.anchor.y, limb.anchor.z);
                // The anchor is given in the child's space; taking it to world space and back into
                // the parent's makes both frames meet at one point, so the joint starts without
                // error. Identity rotations fit because all bodies start unrotated.
                const btVector3 anchorWorld = a.getWorldTransform() * anchor;
                const btTransform frameA(btMatrix3x3::getIdentity(), anchor);
                const btTransform frameB(btMatrix3x3::getIdentity(), b.getWorldTransform().inverse() * anchorWorld);
                auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
                joint->setLinearLowerLimit(btVector3(0, 0, 0));
                joint->setLinearUpperLimit(btVector3(0, 0, 0));
                joint->setAngularLowerLimit(btVector3(glm::radians(ragdoll::kLowX), -glm::radians(ragdoll::kLimitY),
                                                      -glm::radians(ragdoll::kLimitZ)));
                joint->setAngularUpperLimit(btVector3(glm::radians(ragdoll::kHighX), glm::radians(ragdoll::kLimitY),
                                                      glm::radians(ragdoll::kLimitZ)));
                // true turns off collisions between the two linked bodies, whose shapes could
                // otherwise push against the joint.
                world.addConstraint(joint.get(), true);
                joints.push_back(std::move(joint));
            }
        }
    }
    // Members are destroyed in reverse order, so joints, bodies, tiles and shapes go before the
    // world. Taking them out here keeps the world from holding pointers to freed objects; joints
    // go first because they refer to bodies.
    ~BareWorld() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }
    void Step() {
        if (steps % kRelaunchEvery == 0)
            for (int r = 0; r < kRagdolls; ++r) {
                const Vector3 v = Launch(r, steps / kRelaunchEvery);
                hips[static_cast<size_t>(r)]->setLinearVelocity(btVector3(v.x, v.y, v.z));
                // Setting a velocity does not wake a sleeping body in Bullet, so the launch would
                // be lost on one without this.
                hips[static_cast<size_t>(r)]->activate(true);
            }
        // A global of Bullet, shared by every world in the process, so it is set again before each
        // step.
        gDeactivationTime = PhysicsSettings{}.sleepTime;
        // With 0 substeps Bullet takes exactly one step of the given length and carries no
        // leftover time, so each call is one full step.
        world.stepSimulation(kStep, 0, kStep);
        // The same drag our layer applies (angular drag 0.05 on every limb).
        for (auto& b : bodies) b->setAngularVelocity(b->getAngularVelocity() / (1.0f + 0.05f * kStep));
        ++steps;
    }
};

// ---- timing -----------------------------------------------------------------------------------------------------

struct StepTimes {
    std::vector<double> micros;
    double Median() { return Percentile(0.5); }
    // Sorts a copy, leaving the samples in the order taken, and picks the lower neighbour without
    // interpolating: with 1500 samples the median is index 749 and the 0.99 percentile index 1484.
    // No samples, as when a filter skips the benchmark, give 0.
    double Percentile(double q) {
        std::vector<double> sorted = micros;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0.0 : sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))];
    }
};

StepTimes gOurs, gOursDriven, gBare;

template <class World, class... Args>
void TimeSteps(benchmark::State& state, StepTimes& out, Args... args) {
    World w(args...);
    for (int i = 0; i < 60; ++i) w.Step();  // the ragdolls are in the air and tumbling
    out.micros.clear();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        w.Step();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        out.micros.push_back(seconds * 1e6);
    }
}

void BM_OurWorldStep(benchmark::State& state) { TimeSteps<OurWorld>(state, gOurs, ragdoll::Drives{0.0f, 0.0f}); }
void BM_OurWorldStepWithDrives(benchmark::State& state) { TimeSteps<OurWorld>(state, gOursDriven); }
void BM_BareBulletStep(benchmark::State& state) { TimeSteps<BareWorld>(state, gBare); }
// A fixed count gives all three benchmarks the same number of steps and the same launches; left to
// itself the library would choose a count for each.
BENCHMARK(BM_OurWorldStep)->UseManualTime()->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurWorldStepWithDrives)->UseManualTime()->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletStep)->UseManualTime()->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);

// Thirty rays in a grid of 6 by 5, each cast from y 10 down to y -10: i = 20 gives x -0.6 and z
// 1.7. hits counts rays that met something.
void CastRays(PhysicsWorld& world, int& hits) {
    RaycastHit hit;
    for (int i = 0; i < kRays; ++i) {
        const float x = static_cast<float>(i % 6) * 1.7f - 4.0f;
        const float z = static_cast<float>(i / 6) * 1.9f - 4.0f;
        hits += world.Raycast({x, 10.0f, z}, Vec3::down, hit, 20.0f) ? 1 : 0;
    }
}

void BM_Raycast(benchmark::State& state) {
    OurWorld w;
    for (int i = 0; i < 200; ++i) w.Step();
    int hits = 0;
    for (auto _ : state) CastRays(*w.world, hits);
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast);

struct Allocations {
    double perStep = 0;
    double perQuery = 0;
};

Allocations CountAllocations() {
    OurWorld w;
    for (int i = 0; i < 25 * kRelaunchEvery; ++i) w.Step();  // buffers grow to their working size
    int hits = 0;
    CastRays(*w.world, hits);
    // A whole number of launch cycles, starting on a launch because the 1000 warm-up steps are a
    // multiple of 40; an allocation made at launches is thus averaged over full cycles.
    constexpr int kSteps = 10 * kRelaunchEvery;
    const long long beforeSteps = counting::Allocations();
    for (int i = 0; i < kSteps; ++i) w.Step();
    const long long afterSteps = counting::Allocations();
    constexpr int kRounds = 100;
    for (int i = 0; i < kRounds; ++i) CastRays(*w.world, hits);
    const long long afterQueries = counting::Allocations();
    benchmark::DoNotOptimize(hits);
    return {static_cast<double>(afterSteps - beforeSteps) / kSteps,
            static_cast<double>(afterQueries - afterSteps) / (kRounds * kRays)};
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const Allocations allocations = CountAllocations();
    const double ours = gOurs.Median();
    const double bare = gBare.Median();
    // If a filter leaves out the bare world, its median is 0, and the ratio is then given as 0
    // instead of dividing by it.
    bench::PrintFigures({
        {"step_median_us", ours},
        {"step_p99_us", gOurs.Percentile(0.99)},
        {"step_with_drives_median_us", gOursDriven.Median()},
        {"bare_bullet_step_median_us", bare},
        {"ratio_vs_bare_bullet", bare > 0 ? ours / bare : 0.0},
        {"raycast_ns", reporter.nanosPerIteration["BM_Raycast"] / kRays},
        {"allocs_per_step", allocations.perStep},
        {"allocs_per_query", allocations.perQuery},
    });
    benchmark::Shutdown();
    return 0;
}
