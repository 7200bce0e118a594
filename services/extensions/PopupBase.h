// A window shown over a screen: while it is shown the input receivers of the screens behind it are
// switched off, so a tap cannot reach them through the window.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace larkspur::fennel::extensions {

class PopupBase : public engine::Component {
public:
    bool active = false;  // shown when created
    // Typically the screens' GraphicRaycasters; missing ones are skipped.
    std::vector<engine::WeakRef<engine::Component>> behindRaycasters;

    bool Active() const { return active; }
    void SetActive(bool show);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

protected:
    void Awake() override;
    virtual void OnShow() {}
    virtual void OnHide() {}
};

}  // namespace larkspur::fennel::extensions
