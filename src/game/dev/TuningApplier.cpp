/*
 * Writes a changed tuning record into the objects of the running game. ApplyTuningChange first
 * refreshes the racer record, then picks a push function by the first part of the path. A push
 * function writes its section's values whichever key moved, so it needs no case per key. Most
 * targets are found by component type across the engine's scenes; the cameras are reached through
 * the game's rig, and two shared values through its assets.
 */
#include "game/dev/TuningApplier.h"

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/GameEnvironment.h"
#include "game/GameScene.h"
#include "game/assembly/RacerAim.h"
#include "game/assembly/RacerAssets.h"
#include "game/assembly/RacerChannels.h"
#include "game/assembly/RacerEffects.h"
#include "subsystems/aiming/AimingAI.h"
#include "subsystems/aiming/Projectile.h"
#include "subsystems/aiming/TestTrajectory.h"
#include "subsystems/environment/BackgroundSpawner.h"
#include "subsystems/environment/EnvironmentParticleAdapter.h"
#include "subsystems/flow/EndPanelBehaviour.h"
#include "subsystems/race/rules/PlayerManager.h"
#include "subsystems/race/rules/TapHandler.h"
#include "subsystems/racer/RagdollManager.h"
#include "subsystems/racer/RestSettler.h"
#include "subsystems/racer/RigidbodyVelocityLimiter.h"

namespace {

// Every component of a type in the game's scenes, active objects only.
template <class T, class Push>
void ForEach(Push&& push) {
    // The list is emptied before each scene so that a component is pushed once. Plain assignments
    // would bear a repeat, but the launch factor in PushAiming is multiplied and would be scaled
    // twice.
    std::vector<T*> found;
    for (const auto& scene : engine::Engine::Get().scenes()) {
        found.clear();
        scene->FindObjectsOfType(found);
        for (T* component : found) push(*component);
    }
}

// Only the launch factor needs `before`; the other values are simply assigned. If the tuned factor
// goes from 2 to 3 and a racer holds 2 * 1.5 = 3, it is multiplied by 3 / 2 and becomes 4.5, which
// is 3 * 1.5. An old factor of zero gives no ratio, so nothing is scaled then.
void PushAiming(const AimingTuning& a, const AimingTuning& before) {
    ForEach<RacerAim>([&](RacerAim& aim) {
        aim.aimingSpeed.SetValue(a.aimingSpeed);
        aim.rotateSpeed.SetValue(a.rotateSpeed);
        aim.keyDragSpeed.SetValue(a.keyDragSpeed);
        aim.enemyAimSpeed.SetValue(a.enemyAimSpeed);
        aim.enemyAimingSpeed.SetValue(a.enemyAimingSpeed);
    });
    ForEach<TestTrajectory>([&](TestTrajectory& probe) { probe.amount = a.probeSamples; });
    ForEach<AimingAI>([&](AimingAI& ai) {
        ai.maxZ = a.maxZ;
        ai.sweepEndFrames = a.sweepEndFrames;
        ai.safePower = a.safePower;
    });
    // A racer's launch factor is the tuned one times its body's own: scaled, so that the body's part stays.
    if (a.multiplayer != before.multiplayer && before.multiplayer > 0)
        ForEach<Projectile>([&](Projectile& p) { p.multiplayer *= a.multiplayer / before.multiplayer; });
}

// One section feeds four component types. The shoulder value goes through SetValue on the racer's
// channels, while the others are plain fields.
void PushRagdoll(const RagdollTuning& r) {
    ForEach<RagdollManager>([&](RagdollManager& body) {
        body.flexability = r.flexability;
        body.mass = r.mass;
    });
    ForEach<RacerChannels>([&](RacerChannels& c) { c.shoulderFlexability.SetValue(r.shoulderFlexability); });
    ForEach<RigidbodyVelocityLimiter>([&](RigidbodyVelocityLimiter& limit) { limit.maxVelocity = r.maxVelocity; });
    ForEach<RestSettler>([&](RestSettler& settler) {
        settler.creepSpeed = r.creepSpeed;
        settler.creepTime = r.creepTime;
        settler.longestLeap = r.longestLeap;
    });
}

void PushRules(GameScene& game, const RulesTuning& r) {
    ForEach<TapHandler>([&](TapHandler& tap) {
        tap.tapTime = r.tapTime;
        tap.timeBetweenTaps = r.timeBetweenTaps;
    });
    // The landing timings are assigned as one struct, so a field added to it is carried along
    // without a change here.
    ForEach<PlayerManager>([&](PlayerManager& manager) { manager.timings = r.landing; });
    // This is one value held by the game's assets, not a field on each racer, so it is set once
    // and needs no search.
    if (game.assets().enemyTimeInTrap) game.assets().enemyTimeInTrap->SetValue(r.enemyTimeInTrap);
    ForEach<Korvane::Managers::EndPanelBehaviour>([&](Korvane::Managers::EndPanelBehaviour& panels) {
        // The delays are references to a value: each is replaced by a new one made from the
        // number, rather than the number being written through the old one.
        panels.delayToShowWinPanel = Korvane::FloatValueRef(r.winPanelDelay);
        panels.delayToShowLosePanel = Korvane::FloatValueRef(r.losePanelDelay);
    });
}

// Brain, follow camera and end camera are checked one by one, so a rig without one of them still
// gets the rest. The keys camera/lookAhead_m and camera/endLookNearer_m are not pushed here, in
// step with their "restart" moment in TuningMoment.cpp.
void PushCamera(const GameCamera& rig, const GameCameraSettings& c) {
    if (rig.brain) rig.brain->defaultBlend = c.blendTime;
    if (engine::VirtualCamera* follow = rig.follow) {
        follow->followOffset = c.followOffset;
        follow->positionDamping = c.followPositionDamping;
        follow->aimDamping = c.followAimDamping;
    }
    if (engine::VirtualCamera* end = rig.gameEnd) {
        end->followOffset = c.endOffset;
        end->positionDamping = c.endPositionDamping;
        end->aimDamping = c.endAimDamping;
    }
}

// The dressing is scattered again at each level load from these.
void PushEnvironment(const GameEnvironmentSettings& e) {
    ForEach<GameEnvironment>([&](GameEnvironment& environment) {
        environment.moteHeight = e.moteHeight;
        // The towers and the motes are optional parts of an environment; a null one is passed
        // over.
        if (BackgroundSpawner* towers = environment.background) {
            towers->Margin = e.towerMargin;
            towers->Density = e.towerDensity;
            towers->Height = e.towerHeight;
            towers->MaxTowers = e.maxTowers;
        }
        if (EnvironmentParticleAdapter* motes = environment.particles) motes->Margin = e.moteMargin;
    });
}

}  // namespace

void ApplyTuningChange(GameScene& game, std::string_view path, const Tuning& before) {
    const Tuning& t = game.tuning();
    RacerAssets& racers = game.racerAssets();
    // Copied on each call, whatever the path, so a key that waits for the next level needs no push
    // of its own.
    racers.aiming = t.aiming;
    racers.ragdoll = t.ragdoll;
    racers.rules = t.rules;
    // The templates are const and shared, so a change builds a new set and swaps the pointer;
    // whoever holds the old set keeps it unchanged.
    if (path.starts_with("effects/racer/"))
        racers.effects = std::make_shared<const RacerEffectTemplates>(MakeRacerEffects(t.effects.racer));

    // The slash belongs to the test: it keeps a section whose name merely begins with the same
    // letters from matching.
    if (path.starts_with("aiming/")) PushAiming(t.aiming, before.aiming);
    if (path.starts_with("ragdoll/")) PushRagdoll(t.ragdoll);
    if (path.starts_with("rules/")) PushRules(game, t.rules);
    if (path.starts_with("camera/")) PushCamera(game.camera, t.camera);
    if (path.starts_with("environment/")) PushEnvironment(t.environment);
    // Compared as a whole path, since this single key is pushed while the rest of "effects/" is
    // not.
    if (path == "effects/injuryOpacity" && game.assets().injuryOpacity)
        game.assets().injuryOpacity->SetValue(t.effects.injuryOpacity);
}
