#include "services/extensions/QuitAppWindow.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"

namespace larkspur::fennel::extensions {

void QuitAppWindow::OnBackgroundClick() {
    if (eventHandler)
        eventHandler();
}

void QuitAppWindow::PlayClickSound() {
    if (buttonClickSound)
        buttonClickSound->Play();
}

void QuitAppWindow::CloseWindow() {
    PlayClickSound();
    Hide();
}

void QuitAppWindow::OnQuitButtonClick() {
    PlayClickSound();
    engine::Application::Quit();
}

}  // namespace larkspur::fennel::extensions
