/*
 * Simulates particles on the CPU and expands them into quads for drawing. A step first ages, moves
 * and removes the live particles, then emits from the bursts and the steady rate, so a new
 * particle first moves in the following step. Play resets the cycle state that Simulate advances;
 * emission ends with Stop or a finished cycle, and playing ends once no particle is left. The
 * worldSpace setting decides whether stored positions are already in the world or still need the
 * object's matrix, and emission, bounds and drawing must agree on it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/ShaderNames.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

ParticleBurst ParticleEmission::GetBurst(int index) const {
    return index >= 0 && index < burstCount() ? bursts[static_cast<size_t>(index)] : ParticleBurst{};
}

void ParticleEmission::SetBurst(int index, ParticleBurst burst) {
    if (index >= 0 && index < burstCount()) bursts[static_cast<size_t>(index)] = burst;
}

ParticleSystem::ParticleSystem() {
    SetSharedMaterial(std::make_shared<Material>(Shaders::kParticle, "Default-Particle"));
}

void ParticleSystem::Start() {
    if (main.playOnAwake && !playing_) Play();
}

void ParticleSystem::Play() {
    // Calling Play while emitting leaves the cycle alone; after emission has ended it starts a
    // fresh cycle and keeps the live particles. The burst arrays are sized here, so Simulate
    // ignores a burst appended later until the next fresh start.
    if (!emitting_) {
        cycleTime_ = 0;
        rateCarry_ = 0;
        burstDone_.assign(emission.bursts.size(), false);
        burstCarry_.assign(emission.bursts.size(), 0.0f);
    }
    playing_ = true;
    emitting_ = true;
    // A negative limit cast to size_t would ask for an enormous block.
    particles_.reserve(static_cast<size_t>(std::max(0, main.maxParticles)));
}

void ParticleSystem::Stop() {
    emitting_ = false;
    // With particles still alive, playing_ stays true until Simulate has removed the last one.
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

// The state must not be 0, because the shifts and xors would then yield 0 forever; SetRandomSeed
// turns 0 into 1 for this reason.
float ParticleSystem::Random01() {
    // xorshift32: cheap, and separate from the game's random source.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

// Gives a start point in the object's space and a unit direction. Every shape uses three random
// draws and a sphere three more, so changing their number or order changes what a given seed
// produces.
Vector3 ParticleSystem::ShapePoint(Vector3& outDirection) {
    const Vector3 r{Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f};
    Vector3 local;
    switch (shape.shapeType) {
        case ParticleShapeType::Box:
            local = r * shape.scale;
            outDirection = Vec3::up;
            break;
        case ParticleShapeType::Rectangle:
            local = Vector3(r.x * shape.scale.x, r.y * shape.scale.y, 0);
            outDirection = Vec3::back;  // the rectangle's normal; rotate the object to aim it
            break;
        case ParticleShapeType::Sphere:
        default: {
            // A uniform direction, then a radius that fills the ball evenly.
            const float z = Random01() * 2 - 1;
            const float a = Random01() * 6.2831853f;
            // Even steps in height cover equal areas of a sphere, so z and the angle together give
            // no crowding at the poles. The max keeps a rounding error from reaching the square
            // root as a negative number.
            const float s = std::sqrt(std::max(0.0f, 1 - z * z));
            outDirection = Vector3(s * std::cos(a), s * std::sin(a), z);
            // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 gives
            // 0.5 * 0.5 = 0.25, and an eighth of the points fall within that half radius.
            local = outDirection * (0.5f * std::cbrt(Random01())) * shape.scale;
            break;
        }
    }
    return local + shape.position;
}

void ParticleSystem::Emit(int count) {
    const Transform* t = transform();
    const Matrix4 toWorld = t->localToWorldMatrix();
    const Quaternion rotation = t->rotation();
    // Particles beyond the limit are dropped, not postponed: Simulate has already taken them off
    // its carries.
    for (int i = 0; i < count && particleCount() < main.maxParticles; ++i) {
        Vector3 direction;
        const Vector3 local = ShapePoint(direction);
        Particle p;
        p.position = main.worldSpace ? Vector3(toWorld * Vector4(local, 1)) : local;
        // Only the rotation is applied, so in world space the object's scale spreads the start
        // points without changing the speed.
        const Vector3 dir = main.worldSpace ? rotation * direction : direction;
        p.velocity = dir * main.startSpeed;
        p.age = 0;
        // CollectDraws divides by the lifetime, so it must stay above zero.
        p.lifetime = std::max(0.001f, main.startLifetime);
        p.size = main.startSize;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    // Age and move the live particles; dead ones are swapped out.
    const float fall = kGravity * main.gravityModifier * seconds;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is still aged in
            // this pass. Storage order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= fall;
        p.position += p.velocity * seconds;
        ++i;
    }
    if (emitting_) {
        cycleTime_ += seconds;
        for (size_t b = 0; b < emission.bursts.size() && b < burstDone_.size(); ++b) {
            const ParticleBurst& burst = emission.bursts[b];
            if (!burstDone_[b] && burst.time <= cycleTime_) {
                // A count of 2.5 emits 2 and carries 0.5, so the burst emits 3 in the next cycle.
                const float wanted = burst.count + burstCarry_[b];
                const int whole = static_cast<int>(std::floor(wanted));
                burstCarry_[b] = wanted - static_cast<float>(whole);
                Emit(whole);
                burstDone_[b] = true;
            }
        }
        // At 10 per second and steps of 0.04 s the carry goes 0.4, 0.8, 1.2: the third step emits
        // one particle and keeps 0.2. Without the carry such short steps would emit nothing.
        rateCarry_ += emission.rateOverTime * seconds;
        const int fromRate = static_cast<int>(std::floor(rateCarry_));
        rateCarry_ -= static_cast<float>(fromRate);
        Emit(fromRate);
        // Tested after the bursts, so one timed exactly at the duration still fires. Looping
        // rearms the bursts but leaves both carries, which hold fractions owed to the next cycle.
        if (cycleTime_ >= main.duration) {
            if (main.loop) {
                cycleTime_ = 0;
                std::fill(burstDone_.begin(), burstDone_.end(), false);
            } else {
                emitting_ = false;
            }
        }
    }
    // Outside the emitting branch so that it also ends play after Stop, or after a Clear once
    // emission is over.
    if (!emitting_ && particles_.empty()) playing_ = false;
}

Bounds ParticleSystem::bounds() const {
    const Transform* t = transform();
    if (particles_.empty()) {
        // The emitting shape: where particles will appear.
        const Bounds local(shape.position, shape.shapeType == ParticleShapeType::Rectangle
                                               ? Vector3(shape.scale.x, shape.scale.y, 0)
                                               : shape.scale);
        return local.Transformed(t->localToWorldMatrix());
    }
    const Matrix4 toWorld = main.worldSpace ? Matrix4(1.0f) : t->localToWorldMatrix();
    // Inverted extremes, so that the first particle sets both corners.
    Vector3 mn(1e30f), mx(-1e30f);
    float largest = 0;
    for (const Particle& p : particles_) {
        const Vector3 w = Vector3(toWorld * Vector4(p.position, 1));
        mn = glm::min(mn, w);
        mx = glm::max(mx, w);
        largest = std::max(largest, p.size);
    }
    return Bounds::FromMinMax(mn - Vector3(largest * 0.5f), mx + Vector3(largest * 0.5f));
}

void ParticleSystem::CollectDraws(const CameraView& view, DrawList& out) {
    if (particles_.empty() || !sharedMaterial()) return;
    const Matrix4 toWorld = main.worldSpace ? Matrix4(1.0f) : transform()->localToWorldMatrix();
    const auto count = static_cast<uint32_t>(particles_.size());
    const uint32_t first = out.AllocateVertices(count * 6);
    DynamicVertex* v = out.vertices.data() + first;
    const Vector4 c0 = main.startColor.ToVector4(), c1 = main.endColor.ToVector4();
    for (const Particle& p : particles_) {
        const Vector3 centre = Vector3(toWorld * Vector4(p.position, 1));
        const float h = 0.5f * p.size;
        const Vector3 r = view.right * h, u = view.up * h;
        // The ratio stays below 1, since Simulate removes a particle in the step in which it
        // reaches its lifetime.
        const Vector4 colour = glm::mix(c0, c1, p.age / p.lifetime);
        // Corners run round the quad; triangles 0-1-2 and 0-2-3 share a diagonal, which makes six
        // vertices per particle.
        const DynamicVertex q[4] = {{centre - r - u, {0, 0}, colour}, {centre + r - u, {1, 0}, colour},
                                    {centre + r + u, {1, 1}, colour}, {centre - r + u, {0, 1}, colour}};
        *v++ = q[0];
        *v++ = q[1];
        *v++ = q[2];
        *v++ = q[0];
        *v++ = q[2];
        *v++ = q[3];
    }
    DrawItem item;
    item.firstVertex = first;
    item.vertexCount = count * 6;
    item.material = sharedMaterial().get();
    item.block = propertyBlock();
    // One depth, taken from the object's position, sorts the whole system as a unit; its particles
    // are drawn in storage order.
    item.viewDepth = glm::dot(Vector3(transform()->position()) - view.position, view.forward);
    item.sortingOrder = sortingOrder;
    out.items.push_back(item);
}

// Must keep the same conditions and six vertices per particle as CollectDraws, or the counts would
// differ from what is drawn.
void ParticleSystem::CountDraws(const CameraView&, RenderStats& inOutStats) {
    if (!particles_.empty() && sharedMaterial())
        AddDrawCount(nullptr, static_cast<uint32_t>(particles_.size()) * 6, inOutStats);
}

}  // namespace engine
