/*
 * Keeps world and overlay passes in one static list sorted by order, and runs one kind at a time.
 * Remove only marks an entry by setting its id to 0; the next run of either kind erases marked
 * entries before it starts walking.
 */
#include "engine/render/RenderPasses.h"

#include <algorithm>

namespace engine {

void RenderPasses::Insert(Entry entry) {
    // After every entry of the same or a lower order: equal orders keep registration order.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.order,
                               [](int order, const std::unique_ptr<Entry>& e) { return order < e->order; });
    entries_.insert(at, std::make_unique<Entry>(std::move(entry)));
}

RenderPassId RenderPasses::AddWorldPass(WorldPass pass, int order) {
    const RenderPassId id = nextId_++;
    // The unused callback stays empty, which is how runs and counts tell the kinds apart. Both
    // kinds draw ids from one counter, so Remove needs only the id.
    Insert({id, order, std::move(pass), {}});
    return id;
}

RenderPassId RenderPasses::AddOverlayPass(OverlayPass pass, int order) {
    const RenderPassId id = nextId_++;
    Insert({id, order, {}, std::move(pass)});
    return id;
}

void RenderPasses::Remove(RenderPassId id) {
    // Only marked here: a pass may remove itself (or another) while the list is being walked.
    for (auto& e : entries_)
        if (e->id == id) e->id = 0;
}

// Erasing destroys the stored functions and shifts indices, so it belongs before a walk, not
// inside one.
void RenderPasses::Compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->id == 0; });
}

size_t RenderPasses::worldPassCount() {
    // Marked entries can linger until the next run, so they are left out here.
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const auto& e) { return e->id != 0 && e->world != nullptr; }));
}

size_t RenderPasses::overlayPassCount() {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const auto& e) { return e->id != 0 && e->overlay != nullptr; }));
}

void RenderPasses::RunWorldPasses(const CameraView& view) {
    Compact();
    // An index survives the vector reallocating when a pass registers another; an iterator would
    // not.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->id != 0 && e->world) e->world(view);
    }
}

void RenderPasses::RunOverlayPasses(const OverlayView& view) {
    Compact();
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        // The id is tested during the walk because an earlier pass may just have removed this one.
        if (e->id != 0 && e->overlay) e->overlay(view);
    }
}

}  // namespace engine
