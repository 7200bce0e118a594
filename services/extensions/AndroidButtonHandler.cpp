#include "services/extensions/AndroidButtonHandler.h"

#include "services/extensions/AndroidButtonListener.h"

namespace larkspur::fennel::extensions {

namespace {

void RunAll(const std::vector<std::function<void()>>& handlers) {
    // A copy: a handler may change the list (or destroy this screen) as it runs.
    const std::vector<std::function<void()>> calls = handlers;
    for (const auto& call : calls)
        if (call)
            call();
}

}  // namespace

void AndroidButtonHandler::BackButton() { RunAll(OnBackButton); }

void AndroidButtonHandler::MenuButton() { RunAll(OnMenuButton); }

void AndroidButtonHandler::OnEnable() {
    if (AndroidButtonListener* listener = AndroidButtonListener::Instance())
        listener->Push(this);
}

void AndroidButtonHandler::OnDisable() {
    if (AndroidButtonListener* listener = AndroidButtonListener::Existing())
        listener->Remove(this);
}

}  // namespace larkspur::fennel::extensions
