/*
 * Keeps the first library that opens and resolves symbols through it, storing just the earliest
 * failure.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if ((handle_ = ::dlopen(name, RTLD_NOW | RTLD_LOCAL)))
            return;
    // dlerror describes the latest failure, so with several names the text concerns the last one
    // tried.
    const char* why = ::dlerror();
    error_ = std::string("cannot be loaded: ") + (why ? why : "not found");
}

void* SharedLibrary::Symbol(const char* symbol) {
    void* found = handle_ ? ::dlsym(handle_, symbol) : nullptr;
    if (!found && error_.empty())
        error_ = std::string("has no ") + symbol;
    return found;
}

}  // namespace engine
