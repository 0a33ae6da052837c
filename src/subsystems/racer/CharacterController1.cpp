#include "subsystems/racer/CharacterController1.h"

#include "engine/input/Input.h"

namespace {
constexpr float kLeastInput = 0.1f;  // length of the normalised input below which nothing is pushed
}  // namespace

void CharacterController1::Update() {
    engine::Vector3 direction{engine::Input::GetAxisRaw("Horizontal"), 0, engine::Input::GetAxisRaw("Vertical")};
    // A zero vector normalises to zero, as a game engine's vector does (glm would give NaN).
    const float length = glm::length(direction);
    direction = length > 0 ? direction / length : engine::Vec3::zero;

    walk = glm::length(direction) >= kLeastInput;
    if (walk)
        if (engine::Rigidbody* body = hip.Get()) body->AddForce(direction * speed);
    if (engine::Animator* animator = targetAnimator.Get()) animator->SetBool("Walk", walk);
}
