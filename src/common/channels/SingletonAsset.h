#pragma once
// An asset base that gives T (an asset deriving SingletonAsset<T>) one globally reachable instance: Instance returns
// the cached asset, else the first live object of type T the engine holds, whether or not any scene places it
// (assets made by an AssetSet included). With none, it returns null and looks again on the next read.
#include "engine/core/Object.h"

template <class T>
class SingletonAsset : public engine::Object {
public:
    static T* Instance() {
        if (!_instance) {
            engine::Object* found =
                engine::ObjectRegistry::FindFirst([](engine::Object& object) { return dynamic_cast<T*>(&object) != nullptr; });
            _instance = dynamic_cast<T*>(found);
        }
        return _instance.Get();
    }

protected:
    SingletonAsset() = default;

private:
    static inline engine::Ref<T> _instance;
};
