/*
 * Keeps a stack of weak references and, in Update, passes released back and menu keys to the live
 * handler nearest its end. Push and Remove clear out dead entries, while Top only skips them, so
 * Count can include handlers that are already gone.
 */
#include "services/extensions/AndroidButtonListener.h"

#include <algorithm>

#include "engine/input/EventSystem.h"
#include "services/extensions/AndroidButtonHandler.h"

namespace larkspur::fennel::extensions {

AndroidButtonListener* AndroidButtonListener::Existing() {
    return engine::Engine::Current() ? engine::FindObjectOfType<AndroidButtonListener>() : nullptr;
}

void AndroidButtonListener::Push(AndroidButtonHandler* handler) {
    // Removing first keeps a handler on the stack at most once: pushing A onto [A, B] gives [B,
    // A].
    Remove(handler);
    handlers.emplace_back(handler);
}

void AndroidButtonListener::Remove(AndroidButtonHandler* handler) {
    std::erase_if(handlers, [&](const auto& h) { return !h.Get() || h.Get() == handler; });
}

AndroidButtonHandler* AndroidButtonListener::Top() const {
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
        if (AndroidButtonHandler* h = it->Get())
            return h;
    return nullptr;
}

void AndroidButtonListener::Update() {
    const engine::EventSystem* events = engine::EventSystem::Current();
    if (!events)
        return;
    if (events->GetKeyUp(engine::Key::Escape))
        if (AndroidButtonHandler* top = Top())
            top->BackButton();
    // Looked up again: the back key's handler may have closed its screen.
    if (events->GetKeyUp(engine::Key::Menu))
        if (AndroidButtonHandler* top = Top())
            top->MenuButton();
}

}  // namespace larkspur::fennel::extensions
