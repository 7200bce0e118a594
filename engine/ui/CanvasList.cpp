#include "engine/ui/CanvasList.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InterfaceRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiElement.h"

namespace engine {
namespace {

// What a walk for interface elements under one point needs.
struct ElementHit {
    Vector2 canvasPos;
    const std::vector<RectMask2D*>& masks;  // every woken one; looked up, not asked of each object
    GameObject* best = nullptr;
};

// A live mask on the object whose element does not hold the point: its descendants are clipped away.
bool MaskedOut(const GameObject& g, const ElementHit& hit) {
    const auto on = std::find_if(hit.masks.begin(), hit.masks.end(),
                                 [&](const RectMask2D* m) { return &m->gameObject() == &g; });
    if (on == hit.masks.end() || !(*on)->isActiveAndEnabled())
        return false;
    const UiElement* rect = g.GetComponent<UiElement>();
    return rect && !rect->Contains(hit.canvasPos);
}

// The last element in drawing order under the point, walking active objects parents first.
void HitElements(GameObject& g, ElementHit& hit) {
    if (!g.activeInHierarchy() || g.IsDestroying())
        return;
    g.ForEachComponent<UiElement>([&](const UiElement& e) {
        if (e.raycastTarget && e.isActiveAndEnabled() && e.Contains(hit.canvasPos))
            hit.best = &g;
    });
    if (MaskedOut(g, hit))
        return;
    for (int i = 0; i < g.childCount(); ++i)
        HitElements(*g.GetChild(i), hit);
}

}  // namespace

CanvasList::CanvasList(Engine& engine) {
    engine.Service<InterfaceRaycaster>().raycast = [this](Vector2 canvasPos) { return Raycast(canvasPos); };
}

GameObject* CanvasList::Raycast(Vector2 canvasPos) const {
    // Canvases from the lowest order up, so the last element found is on top.
    std::vector<Canvas*> open;
    for (Canvas* c : canvases) {
        const GameObject* parent = c->gameObject().parent();
        const bool nested = parent && parent->GetComponentInParent<Canvas>();
        const GraphicRaycaster* gate = c->GetComponent<GraphicRaycaster>();
        if (!nested && c->isActiveAndEnabled() && !c->gameObject().IsDestroying() &&
            (!gate || gate->isActiveAndEnabled()))
            open.push_back(c);
    }
    std::stable_sort(open.begin(), open.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    ElementHit hit{canvasPos, masks};
    for (Canvas* c : open)
        HitElements(c->gameObject(), hit);
    return hit.best;
}

}  // namespace engine
