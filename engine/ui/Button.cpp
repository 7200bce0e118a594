#include "engine/ui/Button.h"

namespace engine {

void Button::AddListener(Listener listener) {
    if (listener)
        listeners_.push_back(std::move(listener));
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled())
        return;
    // A copy: a listener may add or remove listeners, or destroy the button's screen.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners)
        l();
}

}  // namespace engine
