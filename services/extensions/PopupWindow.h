// A popup with a background: a tap on the background runs eventHandler (usually closing it).
#pragma once
#include <functional>

#include "services/extensions/PopupBase.h"

namespace larkspur::fennel::extensions {

class PopupWindow : public PopupBase {
public:
    std::function<void()> eventHandler;

    // The background's click.
    void OnBackgroundClick();
    void CloseWindow() { Hide(); }
};

}  // namespace larkspur::fennel::extensions
