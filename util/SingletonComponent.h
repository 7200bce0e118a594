// The game's scene component with one live instance per engine: found in the loaded scenes or
// created on first use, and kept across scene loads.
#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"
#include "engine/core/WeakRef.h"

// Derive as `class GameManager : public SingletonComponent<GameManager>`; put creation work in OnAwake.
// A created object is named after the type, or `static constexpr std::string_view singletonObjectName`
// when T declares one.
template <class T>
class SingletonComponent : public engine::Component {
public:
    // The stored instance while it lives; else the first one in the loaded scenes; else a new
    // object named for T, marked to survive scene loads. Null on a thread without an engine; only
    // the engine's own thread asks.
    static T* Instance() {
        engine::Engine* e = engine::Engine::Current();
        if (!e)
            return nullptr;
        engine::WeakRef<T>& instance = e->Service<Stored>().instance;
        if (T* live = instance.Get())
            return live;
        T* found = engine::FindObjectOfType<T>();
        if (!found) {
            engine::GameObject* object = engine::GameObject::Create(CreatedName());
            found = object->AddComponent<T>();
            object->DontDestroyOnLoad();
        }
        instance = found;
        return found;
    }

protected:
    // Creation work of the one instance; a duplicate never gets here.
    virtual void OnAwake() {}

private:
    static std::string CreatedName() {
        if constexpr (requires { T::singletonObjectName; })
            return std::string(T::singletonObjectName);
        else
            return engine::TypeName<T>();
    }

    // A second instance, as a scene brings one along, destroys its object at once; the first stays.
    void Awake() final {
        for (T* other : engine::FindObjectsOfType<T>(true)) {
            if (other != this && other->IsAwake()) {
                gameObject().Destroy();
                return;
            }
        }
        gameObject().DontDestroyOnLoad();
        OnAwake();
    }

    struct Stored {
        engine::WeakRef<T> instance;
    };
};
