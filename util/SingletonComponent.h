// The game's scene component with one live instance: found in the loaded scenes or created on first
// use, and kept across scene loads.
#pragma once
#include <mutex>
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
    // The stored instance while it lives; else, under the lock, the first one in the loaded scenes;
    // else a new object named for T, marked to survive scene loads. Null without a running engine.
    static T* Instance() {
        if (T* live = instance_.Get())
            return live;
        std::lock_guard lock(lock_);
        if (!engine::Engine::Current())
            return nullptr;
        T* found = engine::FindObjectOfType<T>();
        if (!found) {
            engine::GameObject* object = engine::GameObject::Create(CreatedName());
            found = object->AddComponent<T>();
            object->DontDestroyOnLoad();
        }
        instance_ = found;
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

    static inline engine::WeakRef<T> instance_;
    static inline std::recursive_mutex lock_;  // reentrant: OnAwake may ask for other singletons
};
