/*
 * Passes a background tap to eventHandler, or ignores it when none is set.
 */
#include "services/extensions/PopupWindow.h"

namespace larkspur::fennel::extensions {

void PopupWindow::OnBackgroundClick() {
    if (eventHandler)
        eventHandler();
}

}  // namespace larkspur::fennel::extensions
