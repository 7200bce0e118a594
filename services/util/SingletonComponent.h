// The services layer's scene component with one live instance, found or created on first use; global
// ones survive scene loads.
#pragma once
#include <concepts>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"
#include "engine/core/WeakRef.h"
#include "util/TextFormat.h"

namespace larkspur::fennel::util {

// Marks a singleton class as global (kept across scene loads) or not:
//   static constexpr SingletonComponentAttribute singletonAttribute{false};
// A class without the mark counts as global.
class SingletonComponentAttribute {
public:
    explicit constexpr SingletonComponentAttribute(bool global) : global_(global) {}
    constexpr bool Global() const { return global_; }

private:
    bool global_;
};

template <class T>
class SingletonComponent : public engine::Component {
public:
    // The current engine's stored instance while it lives; else the first one in the loaded
    // scenes; else, unless the application is quitting, a new object named after T. No lock: only
    // the engine's own thread asks.
    static T* Instance() {
        engine::Engine* e = engine::Engine::Current();
        engine::WeakRef<T>* stored = e ? &e->Service<Stored>().instance : nullptr;
        if (T* live = stored ? stored->Get() : nullptr)
            return live;
        if (T* found = engine::FindObjectOfType<T>()) {  // only with an engine
            *stored = found;
            return found;
        }
        if (AppQuitting()) {
            engine::Debug::LogWarning(TextFormat::Format(
                "Application Quitting. Singleton instance '{0}' not created.", engine::TypeName<T>()));
            return nullptr;
        }
        engine::GameObject* object = engine::GameObject::Create(engine::TypeName<T>());
        T* created = object->AddComponent<T>();
        *stored = created;
        return created;
    }

    // Set once the application has begun to quit (the engine's shutdown); a new run starts clear.
    static bool AppQuitting() {
        const engine::Engine* e = engine::Engine::Current();
        return !e || e->Quitting();
    }

    static constexpr bool Global() {
        if constexpr (requires {
                          { T::singletonAttribute } -> std::convertible_to<SingletonComponentAttribute>;
                      })
            return T::singletonAttribute.Global();
        else
            return true;
    }

protected:
    // Creation work of the one instance; a duplicate never gets here.
    virtual void OnAwake() {}

private:
    // A second instance destroys its object at once and goes no further; the one instance is kept
    // across scene loads when global, and then does its OnAwake.
    void Awake() final {
        for (T* other : engine::FindObjectsOfType<T>(true)) {
            if (other != this && other->IsAwake()) {
                gameObject().Destroy();
                return;
            }
        }
        if (Global())
            gameObject().DontDestroyOnLoad();
        OnAwake();
    }

    struct Stored {
        engine::WeakRef<T> instance;
    };
};

}  // namespace larkspur::fennel::util
