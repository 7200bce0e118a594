/*
 * Applies one shown flag to the window's object and its opposite to the receivers behind, then
 * calls the matching hook.
 */
#include "services/extensions/PopupBase.h"

namespace larkspur::fennel::extensions {

void PopupBase::Awake() { gameObject().SetActive(active); }

void PopupBase::SetActive(bool show) {
    // A repeated call must not run OnShow or OnHide again.
    if (show == active)
        return;
    active = show;
    gameObject().SetActive(show);
    for (const auto& receiver : behindRaycasters)
        if (engine::Component* c = receiver.Get())
            c->SetEnabled(!show);
    if (show)
        OnShow();
    else
        OnHide();
}

}  // namespace larkspur::fennel::extensions
