// Contacts: after each step the touching points are gathered into arrays, grouped by collider pair, compared with
// the last step's pairs, and handed out as begin / stay / end and trigger enter / exit messages.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsState.h"

namespace engine {

using namespace physics_detail;

namespace {

// The first serial fills the high 32 bits and the second the low ones, so 3 and 7 give
// 0x0000000300000007. Callers pass the lower serial first, or one pair would have two keys.
uint64_t PairKey(const ColliderState* a, const ColliderState* b) {
    return (static_cast<uint64_t>(a->serial) << 32) | b->serial;
}

Rigidbody* BodyOf(const ColliderState* c) { return c->owner ? c->owner->component : nullptr; }

// The step has already changed the bodies' velocities when messages go out, so the impact speed
// comes from the value kept beforehand. A collider without an owner counts as standing still.
Vector3 VelocityBeforeStep(const ColliderState* c) {
    return c->owner ? FromBt(c->owner->velocityBeforeStep) : Vector3(0.0f);
}

ContactEvent MakeEvent(EventKind kind, const ContactPair& pair) {
    ContactEvent e;
    e.kind = kind;
    e.pair = pair;
    return e;
}

// Calls `send` on every component of an object, tolerating components and objects that go away meanwhile.
template <class Send>
void SendToObject(GameObject* object, Send&& send) {
    const Ref<GameObject> ref(object);
    for (size_t i = 0;; ++i) {
        GameObject* go = ref.Get();
        // The size is read again before each call, because a handler may add or remove components;
        // one added at the end is called too.
        if (!go || i >= go->components().size()) return;
        send(*go->components()[i]);
    }
}

}  // namespace

// Works in two passes: first a flat list of the points that count, then, after sorting, one
// ContactPair for each run of equal keys.
void PhysicsWorld::Impl::GatherContacts() {
    gathered.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            // Bullet keeps points a little apart too; a point counts once it is close or the solver pushed at it
            // (the step in which a fast body is stopped at the surface, before it ever gets that close).
            if (pt.getDistance() > settings.contactOffset && !(pt.getAppliedImpulse() > 0)) continue;
            ColliderState* a = ColliderAt(manifold->getBody0(), pt.m_index0);
            ColliderState* b = ColliderAt(manifold->getBody1(), pt.m_index1);
            if (!a || !b || a == b || !a->component || !b->component) continue;
            // Bullet's normal points from body 1 to body 0: from b towards a, as a's message wants it.
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            // Bullet may name the two bodies in either order. Putting the lower serial first gives
            // a pair the same key in every step, and the normal turns with the swap so that it
            // still points towards a.
            if (a->serial > b->serial) {
                std::swap(a, b);
                normal = -normal;
            }
            GatheredPoint g;
            g.key = PairKey(a, b);
            // Manifold index above, point index in the low four bits: manifold 2, point 3 gives
            // 35. It breaks ties between equal keys, since std::sort does not keep their order by
            // itself.
            g.order = (static_cast<uint32_t>(m) << 4) | static_cast<uint32_t>(p);
            g.a = a;
            g.b = b;
            g.point.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            g.point.normal = normal;
            g.point.separation = pt.getDistance();
            g.point.thisCollider = a->component;
            g.point.otherCollider = b->component;
            // Along the normal towards a, so this is the push that a receives.
            g.impulse = normal * pt.getAppliedImpulse();
            gathered.push_back(g);
        }
    }
    std::sort(gathered.begin(), gathered.end(), [](const GatheredPoint& x, const GatheredPoint& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });

    points.clear();
    pairs.clear();
    for (const GatheredPoint& g : gathered) {
        // A new key starts a new pair. Its points lie side by side from `first`, an index and not
        // a pointer because the array still grows.
        if (pairs.empty() || pairs.back().key != g.key) {
            ContactPair pair;
            pair.key = g.key;
            pair.a = g.a;
            pair.b = g.b;
            pair.trigger = g.a->trigger || g.b->trigger;
            pair.first = static_cast<int>(points.size());
            pairs.push_back(pair);
        }
        ContactPair& pair = pairs.back();
        points.push_back(g.point);
        ++pair.count;
        pair.impulse += g.impulse;
    }
}

// Walks two lists sorted by key in step, so both must stay sorted. With 5 and 8 before and 5 and 9
// now, it gives Stay for 5, Exit for 8 and Enter for 9.
void PhysicsWorld::Impl::DiffContacts() {
    events.clear();
    size_t i = 0, k = 0;
    while (i < pairs.size() || k < previous.size()) {
        if (k == previous.size() || (i < pairs.size() && pairs[i].key < previous[k].key)) {
            events.push_back(MakeEvent(EventKind::Enter, pairs[i++]));
        } else if (i == pairs.size() || previous[k].key < pairs[i].key) {
            ContactPair ended = previous[k++];
            // The points array already holds the new step's points, so the old range means nothing
            // now; an ended pair reports no contacts.
            ended.count = 0;
            events.push_back(MakeEvent(EventKind::Exit, ended));
        } else {
            if (!pairs[i].trigger) events.push_back(MakeEvent(EventKind::Stay, pairs[i]));
            ++i;
            ++k;
        }
    }
    // This step's pairs become the ones to compare with next time, and the ones EndContactsOf
    // searches while messages go out.
    std::swap(previous, pairs);
}

void PhysicsWorld::Impl::Deliver() {
    delivering = true;
    for (size_t e = 0; e < events.size(); ++e) DeliverEvent(events[e]);
    // Ends caused by colliders that left during the messages above; they may cause more.
    for (size_t e = 0; e < lateExits.size(); ++e) {
        // Copied, because a handler that makes a collider leave appends to lateExits, which can
        // move its storage.
        const ContactEvent exit = lateExits[e];
        DeliverEvent(exit);
    }
    lateExits.clear();
    delivering = false;
}

void PhysicsWorld::Impl::EndContactsOf(ColliderState* leaving) {
    // The pairs of a leaving collider end now; the other side hears of it, the leaving side does not.
    const size_t before = lateExits.size();
    for (size_t i = 0; i < previous.size();) {
        ContactPair& pair = previous[i];
        if (pair.a != leaving && pair.b != leaving) {
            ++i;
            continue;
        }
        ContactEvent exit = MakeEvent(EventKind::Exit, pair);
        exit.pair.count = 0;
        exit.leaving = leaving;
        // Collider and body are noted now, since the exit may be sent later, when the leaving
        // state can no longer be asked for them.
        exit.leavingCollider = leaving->component;
        exit.leavingBody = BodyOf(leaving);
        lateExits.push_back(exit);
        // Removed so that the next DiffContacts does not report the same end again. Erasing keeps
        // the key order, and i stays put because the next pair moves into its place.
        previous.erase(previous.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // During a delivery the new exits only wait in lateExits, where the running loop reaches them.
    // So deliveries started here do not nest, and `flipped` is not overwritten while a handler
    // reads it. Otherwise they are sent at once below.
    if (delivering || lateExits.size() == before) return;
    delivering = true;
    for (size_t e = before; e < lateExits.size(); ++e) {
        const ContactEvent exit = lateExits[e];
        DeliverEvent(exit);
    }
    lateExits.resize(before);
    delivering = false;
}

void PhysicsWorld::Impl::DeliverEvent(const ContactEvent& e) {
    struct View {
        ColliderState* state;
        Collider* collider;
        Rigidbody* body;
    };
    auto viewOf = [&](ColliderState* s) -> View {
        if (s == e.leaving) return {s, e.leavingCollider.Get(), e.leavingBody.Get()};
        return {s, s->component, BodyOf(s)};
    };
    const ContactPair& pair = e.pair;

    // Each side gets its own message, told from its own point of view.
    for (int side = 0; side < 2; ++side) {
        ColliderState* self = side == 0 ? pair.a : pair.b;
        ColliderState* other = side == 0 ? pair.b : pair.a;
        if (self == e.leaving) continue;
        const View me = viewOf(self);
        const View them = viewOf(other);
        if (!me.collider || !them.collider) continue;  // one of them left while messages were going out

        if (pair.trigger) {
            Collider& otherCollider = *them.collider;
            auto send = [&](Component& c) {
                if (e.kind == EventKind::Enter) c.OnTriggerEnter(otherCollider);
                if (e.kind == EventKind::Exit) c.OnTriggerExit(otherCollider);
            };
            SendToObject(me.collider->gameObject(), send);
            // A compound body's object hears of its child colliders' contacts too. The comparison
            // keeps an object that holds both collider and body from getting the message twice.
            if (me.body && me.body->gameObject() != me.collider->gameObject()) SendToObject(me.body->gameObject(), send);
            continue;
        }

        Collision collision;
        collision.collider = them.collider;
        collision.rigidbody = them.body;
        collision.gameObject = them.body ? them.body->gameObject() : them.collider->gameObject();
        // The other side's velocity as seen from this one: if self moves at 3 along x towards a
        // resting other, the result is -3.
        collision.relativeVelocity = VelocityBeforeStep(other) - VelocityBeforeStep(self);
        const std::span<const ContactPoint> range(points.data() + pair.first, static_cast<size_t>(pair.count));
        if (side == 0) {
            collision.impulse = pair.impulse;
            collision.contacts = range;
        } else {
            // Impulse and normals were stored for a, so b gets them reversed. The points are
            // flipped in a copy, because `points` is shared by all events of the step; handlers
            // that want to keep contacts must copy them.
            collision.impulse = -pair.impulse;
            flipped.assign(range.begin(), range.end());
            for (ContactPoint& p : flipped) {
                p.normal = -p.normal;
                std::swap(p.thisCollider, p.otherCollider);
            }
            collision.contacts = std::span<const ContactPoint>(flipped.data(), flipped.size());
        }
        auto send = [&](Component& c) {
            switch (e.kind) {
                case EventKind::Enter: c.OnCollisionEnter(collision); break;
                case EventKind::Stay: c.OnCollisionStay(collision); break;
                case EventKind::Exit: c.OnCollisionExit(collision); break;
            }
        };
        SendToObject(me.collider->gameObject(), send);
        if (me.body && me.body->gameObject() != me.collider->gameObject()) SendToObject(me.body->gameObject(), send);
    }
}

}  // namespace engine
