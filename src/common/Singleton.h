#pragma once
// A component base that gives T (a component deriving Singleton<T>) one globally reachable instance:
//
//   class AudioHub : public Singleton<AudioHub> { ... };
//   AudioHub* hub = AudioHub::Instance();
//
// Instance returns the cached component, else the first live T on an active object of the loaded scenes, else a new
// root object of the main scene carrying a new T, named "<full C++ name of T> (Singleton)". The main scene is never
// unloaded, so that object survives every scene load.
//
// Once the application quits (SingletonBase::NotifyApplicationQuit) or any T is destroyed, Instance writes a warning
// and returns null for the rest of the process: nothing recreates a manager while the game is being torn down.
//
// Lookup and creation hold a per-type lock. It is re-entrant: T's Awake and OnEnable run inside the creation, with
// the lock held, and may read Instance themselves (they get the component being created).
#include <atomic>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

class SingletonBase : public engine::Component {
public:
    // The application calls this once when it quits: every live singleton component (active or not) hears of it.
    static void NotifyApplicationQuit();

    // The type's C++ name with its namespaces, e.g. "Korvane::Utility::AudioHub".
    static std::string FullTypeName(const std::type_info& type);

    // For the derived type's own use; the shut-down flag is set whether or not this is overridden.
    virtual void OnApplicationQuit() {}

private:
    template <class T>
    friend class Singleton;
    SingletonBase() = default;
    virtual void MarkShuttingDown() = 0;
};

template <class T>
class Singleton : public SingletonBase {
public:
    ~Singleton() override { m_ShuttingDown = true; }

    static T* Instance() {
        if (m_ShuttingDown) {
            engine::Log::Warning("[Singleton] Instance '{}' already destroyed. Returning null.", TypeName());
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        if (!m_Instance) m_Instance = FindLive();
        if (!m_Instance && engine::Engine::Exists()) {
            engine::GameObject* holder = engine::Engine::Get().activeScene().CreateGameObject("");
            m_Instance = holder->AddComponent<T>();
            holder->name = TypeName() + " (Singleton)";
        }
        return m_Instance.Get();
    }

protected:
    Singleton() = default;

private:
    void MarkShuttingDown() final { m_ShuttingDown = true; }

    static const std::string& TypeName() {
        static const std::string name = FullTypeName(typeid(T));
        return name;
    }

    static T* FindLive() {
        if (!engine::Engine::Exists()) return nullptr;
        for (const auto& scene : engine::Engine::Get().scenes())
            if (T* found = scene->FindObjectOfType<T>()) return found;
        return nullptr;
    }

    static inline std::atomic<bool> m_ShuttingDown{false};
    static inline std::recursive_mutex m_Lock;
    static inline engine::Ref<T> m_Instance;
};
