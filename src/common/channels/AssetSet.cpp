/*
 * Finds assets by a linear scan in creation order, so the oldest of several sharing a name wins.
 */
#include "common/channels/AssetSet.h"

#include "engine/log/Log.h"

namespace Korvane {

engine::Object* AssetSet::FindObject(std::string_view name) const {
    for (const auto& asset : assets_)
        if (asset->name == name) return asset.get();
    // Create takes null to mean the name is free.
    return nullptr;
}

void AssetSet::ReportDuplicate(const std::string& name) {
    engine::Log::Error(
        "AssetSet: an asset named \"{}\" already exists; lookups by this name keep returning the first one", name);
}

}  // namespace Korvane
