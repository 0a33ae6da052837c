#include "game/WinConfetti.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace {

constexpr float kAboveSpot = 1.2f;    // units over the winner's spot: the pieces burst out round the winner
constexpr float kBurstEvery = 0.8f;   // seconds between bursts while the win is shown
constexpr float kPerBurst = 18;       // pieces of each colour per burst
constexpr float kSpeed = 3.2f;        // units per second, outwards
constexpr float kLifetime = 2.0f;     // seconds
constexpr float kSize = 0.14f;        // units
constexpr float kGravity = 0.35f;     // of the world's: the pieces drift down

constexpr engine::Color kColours[4] = {
    {1.0f, 0.85f, 0.15f, 1}, {1.0f, 0.35f, 0.6f, 1}, {0.3f, 0.85f, 1.0f, 1}, {0.45f, 0.95f, 0.4f, 1}};

// Starts and clears the shower at the game's moments.
class ConfettiShower : public engine::Component {
public:
    WinConfetti confetti;

    void OnWin() {
        const engine::GameObject* spot = scene()->FindWithTag("ChairPoint");
        if (spot) transform()->SetPosition(spot->transform()->position() + engine::Vector3(0, kAboveSpot, 0));
        for (engine::ParticleSystem* p : confetti.colours) p->Play();
    }
    void OnLevelLoad() {
        for (engine::ParticleSystem* p : confetti.colours) {
            p->Stop();
            p->Clear();
        }
    }
};

}  // namespace

WinConfetti AddWinConfetti(engine::Scene& scene, const WinConfettiAssets& assets) {
    WinConfetti confetti;
    confetti.root = scene.CreateGameObject("Win Confetti");
    for (size_t k = 0; k < confetti.colours.size(); ++k) {
        engine::GameObject* go = scene.CreateGameObject("Confetti", confetti.root->transform());
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.loop = true;
        ps->main.duration = kBurstEvery;
        ps->main.startLifetime = kLifetime;
        ps->main.startSpeed = kSpeed;
        ps->main.startSize = kSize;
        ps->main.gravityModifier = kGravity;
        ps->main.startColor = kColours[k];
        ps->main.endColor = kColours[k].WithAlpha(0);
        ps->shape.shapeType = engine::ParticleShapeType::Sphere;
        ps->shape.scale = {1.5f, 0.6f, 1.5f};
        ps->emission.bursts = {{0.1f * static_cast<float>(k), kPerBurst}};
        ps->SetRandomSeed(static_cast<uint32_t>(101 + k));
        confetti.colours[k] = ps;
    }
    auto* shower = confetti.root->AddComponent<ConfettiShower>();
    shower->confetti = confetti;
    assets.onLevelLoaded->AddListener(shower, &ConfettiShower::OnLevelLoad);
    assets.OnLevelWin->AddListener(shower, &ConfettiShower::OnWin);
    return confetti;
}
