#include "util/PointerClickHandler.h"

void PointerClickHandler::OnPointerClick(const engine::PointerEventData&) {
    if (!isActiveAndEnabled())
        return;
    // A copy: a handler may close the window this element belongs to.
    const auto handlers = onClick;
    for (const auto& h : handlers)
        if (h)
            h();
}
