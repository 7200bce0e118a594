/*
 * Fills two texts when the window starts and routes its two buttons. Text objects and keys must be
 * set before Start, which reads them once. Quitting goes through the handler list, while the play
 * button closes the window directly.
 */
#include "stage/QuitGameWindow.h"

#include "engine/core/WeakRef.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/extensions/PopupBase.h"
#include "tables/UiTranslator.h"

void QuitGameWindow::Start() {
    if (title_)
        title_->SetText(UiTranslator::GetString(keyStringTitle_));
    if (sentence_)
        sentence_->SetText(UiTranslator::GetString(keyStringSentence_));
}

void QuitGameWindow::SetButtons(engine::Button* quit, engine::Button* play) {
    // The listeners hold a weak reference, so a click that comes after the window's end finds null
    // and does nothing.
    const engine::WeakRef<QuitGameWindow> self(this);
    if (quit)
        quit->AddListener([self] {
            if (QuitGameWindow* w = self.Get())
                w->OnQuitButtonClick();
        });
    if (play)
        play->AddListener([self] {
            if (QuitGameWindow* w = self.Get())
                w->OnPlayButtonClick();
        });
}

void QuitGameWindow::OnQuitButtonClick() {
    // A copy: a handler may end the scene and this window with it.
    const auto handlers = quitButtonClickEvent;
    for (const auto& h : handlers)
        if (h)
            h();
}

void QuitGameWindow::OnPlayButtonClick() {
    if (auto* popup = GetComponent<larkspur::fennel::extensions::PopupBase>())
        popup->Hide();
    else
        gameObject().SetActive(false);
}

// Takes no arguments, so it fits quitButtonClickEvent; the quit button reaches it only through
// that list.
void QuitGameWindow::GameQuit() { engine::Application::Quit(); }
