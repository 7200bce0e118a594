/*
 * Applies a batch of preference changes to an in-memory map, emptying it first if asked, and
 * always succeeds.
 */
#include "engine/platform/PrefsStore.h"

namespace engine {

bool MemoryPrefsStore::Commit(const Changes& changes, bool clearFirst) {
    if (clearFirst)
        values_.clear();
    for (const auto& [key, value] : changes) {
        if (value)
            values_[key] = *value;
        else
            values_.erase(key);
    }
    return true;
}

}  // namespace engine
