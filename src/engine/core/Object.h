#pragma once
// Every engine object has an id; Ref<T> is a weak handle that reads as empty once its object is destroyed.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <string>
#include <vector>

namespace engine {

// A slot index plus a generation: a stale handle is detected because the slot's generation has moved on.
struct ObjectId {
    uint32_t index = 0;       // 0 is never a live slot, so a default id is null
    uint32_t generation = 0;
    bool IsNull() const { return index == 0; }
    friend bool operator==(ObjectId a, ObjectId b) = default;
};

class Object;

struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// The table from ids to live objects. One per process; objects register in their constructor.
class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static Object* Find(ObjectId id) {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const ObjectSlot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static size_t LiveCount();
    // The first live object, in slot order, for which `match` holds; null when there is none.
    template <class Match>
    static Object* FindFirst(Match&& match) {
        for (size_t i = 1; i < slots_.size(); ++i)
            if (slots_[i].object != nullptr && match(*slots_[i].object)) return slots_[i].object;
        return nullptr;
    }

private:
    static inline std::vector<ObjectSlot> slots_{ObjectSlot{}};
    static inline std::vector<uint32_t> freeSlots_;
};

class Object {
public:
    Object() : id_(ObjectRegistry::Register(this)) {}
    explicit Object(std::string name) : name(std::move(name)), id_(ObjectRegistry::Register(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { ObjectRegistry::Unregister(id_); }

    ObjectId GetInstanceID() const { return id_; }

    std::string name;

private:
    ObjectId id_;
};

// Weak reference to an engine object. Reads as null once the object is gone; never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->GetInstanceID() : ObjectId{}) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(ObjectRegistry::Find(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return Get() == other; }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

private:
    ObjectId id_;
};

}  // namespace engine
