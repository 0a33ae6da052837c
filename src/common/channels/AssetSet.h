#pragma once
// The game's shared assets (variables, constants, channels, lists), owned in one place and found by name so that scene
// data can wire the same asset into many components: assets.Create<IntVariable>("playerPosition"), then
// assets.Find<IntVariable>("playerPosition") wherever it is needed. Assets live as long as the set.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace Korvane {

class AssetSet {
public:
    AssetSet() = default;
    AssetSet(const AssetSet&) = delete;
    AssetSet& operator=(const AssetSet&) = delete;

    // Makes an asset named `name` from `args` (the asset's constructor arguments, e.g. its initial value).
    // A name already in use is reported as an error; the new asset is made all the same, and Find keeps returning
    // the first asset of that name.
    template <class T, class... Args>
    T* Create(std::string name, Args&&... args) {
        if (FindObject(name) != nullptr) ReportDuplicate(name);
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        asset->name = std::move(name);
        T* raw = asset.get();
        assets_.push_back(std::move(asset));
        return raw;
    }

    // The first asset named `name` if it is a T; null when there is none or it is of another kind.
    template <class T>
    T* Find(std::string_view name) const {
        return dynamic_cast<T*>(FindObject(name));
    }

    engine::Object* FindObject(std::string_view name) const;
    int Count() const { return static_cast<int>(assets_.size()); }

private:
    static void ReportDuplicate(const std::string& name);

    std::vector<std::unique_ptr<engine::Object>> assets_;
};

}  // namespace Korvane
