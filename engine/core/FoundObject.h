// A component found once by FindObjectOfType and kept: a scan of every component per question is
// what a frame cannot afford, and the few objects the game asks for by type live long.
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/WeakRef.h"

namespace engine {

template <class T>
class FoundObject {
public:
    explicit FoundObject(bool includeInactive = false) : includeInactive_(includeInactive) {}

    // The kept component while a search would still find it (it lives, is not being destroyed and,
    // unless inactive ones count, is active); else the first a new search finds, kept in turn.
    T* Get() {
        T* kept = found_.Get();
        if (!kept || !Findable(*kept, includeInactive_))
            found_ = kept = FindObjectOfType<T>(includeInactive_);
        return kept;
    }

private:
    WeakRef<T> found_;
    bool includeInactive_;
};

}  // namespace engine
