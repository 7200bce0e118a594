// A screen's answer to the device's back and menu keys: while it is enabled it sits on the
// AndroidButtonListener's stack, and only the top handler hears a key.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace larkspur::fennel::extensions {

class AndroidButtonHandler : public engine::Component {
public:
    std::vector<std::function<void()>> OnBackButton;
    std::vector<std::function<void()>> OnMenuButton;

    // Called by the listener when this handler is on top.
    void BackButton();
    void MenuButton();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace larkspur::fennel::extensions
