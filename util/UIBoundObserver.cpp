/*
 * Polls the element on each update and calls the handlers only when its corners differ from the
 * last ones reported.
 */
#include "util/UIBoundObserver.h"

#include "engine/ui/UiElement.h"

std::optional<UIBoundObserver::Bounds> UIBoundObserver::Read() const {
    const auto* element = GetComponent<engine::UiElement>();
    if (!element)
        return std::nullopt;
    const engine::Vector3 centre = transform().position();
    const engine::Vector2 half = element->scaledSize() * 0.5f;
    return Bounds{{centre.x - half.x, centre.y - half.y, centre.z}, {centre.x + half.x, centre.y + half.y, centre.z}};
}

void UIBoundObserver::Update() {
    const std::optional<Bounds> now = Read();
    if (!now || now == last_)
        return;
    last_ = now;
    // Iterates over a copy, so a handler may add to or clear OnChange without invalidating this
    // loop.
    const auto handlers = OnChange;
    for (const auto& h : handlers)
        if (h)
            h(now->min, now->max);
}
