/*
 * Records the world rotation in Awake and writes it back each Update.
 */
#include "subsystems/camera/LockRotation.h"

#include "engine/core/Transform.h"

void LockRotation::Awake() { initialRotation = transform()->rotation(); }

void LockRotation::Update() { transform()->SetRotation(initialRotation); }
