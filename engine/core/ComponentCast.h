// dynamic_cast of a component, remembered per dynamic type: the searches for components by type
// (GetComponent, the event system's handlers, the interface raycast) ask it many times a frame,
// and a failed dynamic_cast walks the type tree comparing type names each time.
//
// The answer of dynamic_cast<T*> on a component depends on its dynamic type alone: for a given
// complete type, the T inside it (if any) sits at a fixed distance from its Component. So each
// thread keeps, per T, a small table from dynamic type to that distance (or "not a T").
#pragma once
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

template <class T>
T* ComponentCast(Component* c) {
    if (!c)
        return nullptr;
    static constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min();
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNotA;
    };
    static constexpr std::size_t kSlots = 64;  // more than the component types of one scene
    static thread_local std::array<Entry, kSlots> known;

    const std::type_info* type = &typeid(*c);
    const auto key = reinterpret_cast<std::uintptr_t>(type);
    Entry& e = known[((key >> 4) ^ (key >> 10)) % kSlots];
    if (e.type != type) {
        // A miss (or a collision, which only costs the cast again).
        T* t = dynamic_cast<T*>(c);
        e.type = type;
        e.offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNotA;
    }
    T* found = e.offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset);
    assert(found == dynamic_cast<T*>(c) && "a component's cast depends on its dynamic type alone");
    return found;
}

}  // namespace engine
