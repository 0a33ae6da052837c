/*
 * Hands out the slots behind object ids, reusing the last freed one before growing the table.
 */
#include "engine/core/Object.h"

namespace engine {

ObjectId ObjectRegistry::Register(Object* object) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(ObjectSlot{});
        // Every slot may come free at once: room for that now keeps destruction from allocating.
        if (freeSlots_.capacity() < slots_.capacity()) freeSlots_.reserve(slots_.capacity());
    }
    slots_[index].object = object;
    return ObjectId{index, slots_[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    if (id.index == 0 || id.index >= slots_.size()) return;
    ObjectSlot& slot = slots_[id.index];
    // A repeated call for the same id stops here, so no slot enters the free list twice.
    if (slot.generation != id.generation) return;
    slot.object = nullptr;
    // Id {5, 1} goes stale here; the next object in slot 5 gets {5, 2}.
    ++slot.generation;
    freeSlots_.push_back(id.index);
}

// Leaves out the reserved slot 0: 10 slots with 3 free give 6 live.
size_t ObjectRegistry::LiveCount() { return slots_.size() - 1 - freeSlots_.size(); }

}  // namespace engine
