// A clickable element: a pointer click on it (or Click()) runs its listeners while it is interactable.
#pragma once
#include <functional>
#include <vector>

#include "engine/input/PointerHandler.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Button : public UiElement, public PointerHandler {
public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener);
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // Runs every listener, in the order added, when interactable and active; otherwise nothing.
    void Click();

    void OnPointerClick(const PointerEventData&) override { Click(); }

    bool interactable = true;

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
