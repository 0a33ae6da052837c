/*
 * Searches a transform hierarchy by name with a first-in, first-out queue, which finishes one
 * level before the next.
 */
#include "subsystems/racer/TransformExtension.h"

#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Korvane {

engine::Transform* TransformExtension::FindDeep(engine::Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    std::deque<engine::Transform*> queue{parent};
    while (!queue.empty()) {
        engine::Transform* next = queue.front();
        queue.pop_front();
        if (next->gameObject()->name == name) return next;
        // Children join at the back, behind the rest of their parent's level; a stack here would
        // search depth first.
        for (engine::Transform* child : next->children()) queue.push_back(child);
    }
    return nullptr;
}

}  // namespace Korvane
