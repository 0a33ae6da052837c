#pragma once
// Particle systems: a shape that particles start in (box, rectangle or sphere, with scale and position), an
// emission of bursts (time and count) plus a steady rate, a lifetime, speed, size, colour and gravity.
// Simulated in Update with game time; drawn as camera-facing soft sprites, one draw call per system.
// Particles use their own random stream, so they never disturb the game's seeded random source.
#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleShapeType { Box, Rectangle, Sphere };

struct ParticleShape {
    ParticleShapeType shapeType = ParticleShapeType::Sphere;
    // Box: the box's size. Rectangle: x and y are its sides (lying in the object's x-y plane). Sphere: the
    // radius along each axis is half the scale.
    Vector3 scale{1, 1, 1};
    Vector3 position{0, 0, 0};  // relative to the object
};

struct ParticleBurst {
    float time = 0;   // seconds after the start of each cycle
    float count = 30;  // particles emitted (fractional counts keep their remainder for the next cycle)
};

struct ParticleEmission {
    float rateOverTime = 0;  // particles per second
    std::vector<ParticleBurst> bursts;
    int burstCount() const { return static_cast<int>(bursts.size()); }
    // Out-of-range reads give a default burst; out-of-range writes are ignored.
    ParticleBurst GetBurst(int index) const;
    void SetBurst(int index, ParticleBurst burst);
};

struct ParticleMain {
    float duration = 1;        // seconds of one cycle
    bool loop = false;
    bool playOnAwake = true;
    float startLifetime = 1;   // seconds
    float startSpeed = 2;      // world units per second, outwards from the shape's centre (up for rectangles)
    float startSize = 0.2f;    // world units
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);  // colour at the end of life
    float gravityModifier = 0;  // times the world's gravity (9.81 down)
    int maxParticles = 1000;
    bool worldSpace = true;    // particles stay where they were emitted when the object moves
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age;
    float lifetime;
    float size;
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem();

    ParticleMain main;
    ParticleShape shape;
    ParticleEmission emission;

    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Removes every live particle (keeps playing if it was).
    void Clear();
    // True from Play until Stop, or until a non-looping system has finished its cycle and its particles died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances by `seconds` (Update calls it with the frame's game time).
    void Simulate(float seconds);
    void SetRandomSeed(uint32_t seed) { rng_ = seed ? seed : 1; }

    void Start() override;
    void Update() override;
    Bounds bounds() const override;
    void CollectDraws(const CameraView& view, DrawList& out) override;
    void CountDraws(const CameraView& view, RenderStats& inOutStats) override;

private:
    void Emit(int count);
    float Random01();
    Vector3 ShapePoint(Vector3& outDirection);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float rateCarry_ = 0;
    std::vector<bool> burstDone_;
    std::vector<float> burstCarry_;
    uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace engine
