/*
 * Passes each physics contact on within the same call. An empty std::function throws when called,
 * hence the test before each one.
 */
#include "common/ContactRelay.h"

void ContactRelay::OnCollisionEnter(const engine::Collision& contact) {
    if (ContactBeginCallback) ContactBeginCallback(contact);
}

void ContactRelay::OnCollisionStay(const engine::Collision& contact) {
    if (ContactStayCallback) ContactStayCallback(contact);
}

void ContactRelay::OnCollisionExit(const engine::Collision& contact) {
    if (ContactEndCallback) ContactEndCallback(contact);
}
