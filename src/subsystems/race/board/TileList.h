#pragma once
// A list of tile objects with reference semantics: copies share one list, so the track order held by the
// level's handler and by the shared track asset is one and the same list object.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

class TileList {
public:
    using Items = std::vector<engine::Ref<engine::GameObject>>;

    TileList() : items_(std::make_shared<Items>()) {}

    size_t size() const { return items_->size(); }
    bool empty() const { return items_->empty(); }
    const engine::Ref<engine::GameObject>& operator[](size_t i) const { return (*items_)[i]; }
    Items::const_iterator begin() const { return items_->begin(); }
    Items::const_iterator end() const { return items_->end(); }
    void clear() { items_->clear(); }
    void push_back(engine::Ref<engine::GameObject> tile) { items_->push_back(tile); }
    void reserve(size_t n) { items_->reserve(n); }

    // Position of the tile object in the list, or -1 when it is not in it.
    int IndexOf(const engine::GameObject* tile) const {
        for (size_t i = 0; i < items_->size(); ++i)
            if ((*items_)[i].Get() == tile && tile) return static_cast<int>(i);
        return -1;
    }
    // Whether two lists are the same list object.
    bool SharesWith(const TileList& other) const { return items_ == other.items_; }

private:
    std::shared_ptr<Items> items_;
};
