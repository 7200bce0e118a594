// A handle to a scene object or component that knows when its target has been destroyed.
#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) : target_(target), life_(target ? target->LifeToken() : std::weak_ptr<const void>{}) {
        static_assert(std::is_base_of_v<Object, T>, "WeakRef needs a GameObject or a Component");
    }

    // The target, or nullptr once it has been destroyed (or if there never was one).
    T* Get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = WeakRef(); }

private:
    T* target_ = nullptr;  // meaningful only while life_ has not expired
    std::weak_ptr<const void> life_;
};

}  // namespace engine
