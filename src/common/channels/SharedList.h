#pragma once
// A shared list: an asset holding an ordered list of items that several components read and change (the level
// templates, the skippable level indexes, objects registered by adapters). Items are found by SameValue: object
// references by the object they name.
#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

#include "common/channels/SameValue.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;  // object lists hold it by weak reference; users include GameObject.h to add one
struct Prefab;
}  // namespace engine

namespace Korvane {

template <class T>
class SharedList : public engine::Object {
public:
    using ValueType = T;

    SharedList() = default;
    explicit SharedList(std::vector<T> items) : items_(std::move(items)) {}

    int Count() const { return static_cast<int>(items_.size()); }

    // The index must lie in 0 .. Count() - 1: callers check Count() first.
    const T& operator[](int index) const {
        assert(index >= 0 && index < Count());
        return items_[static_cast<size_t>(index)];
    }
    T& operator[](int index) {
        assert(index >= 0 && index < Count());
        return items_[static_cast<size_t>(index)];
    }

    void Add(T item) { items_.push_back(std::move(item)); }

    // Removes the first equal item; false when there is none.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index < 0) return false;
        items_.erase(items_.begin() + index);
        return true;
    }

    void Clear() { items_.clear(); }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    // Position of the first equal item, or -1.
    int IndexOf(const T& item) const {
        const auto found =
            std::find_if(items_.begin(), items_.end(), [&](const T& other) { return SameValue(other, item); });
        return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
    }

    const std::vector<T>& Items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T> items_;
};

// The kinds scene data creates.
using ObjectList = SharedList<engine::Ref<engine::GameObject>>;
using IntList = SharedList<int>;
// Object templates (a level list): templates are builders, not scene objects, so the list holds them by pointer.
using TemplateList = SharedList<const engine::Prefab*>;

}  // namespace Korvane
