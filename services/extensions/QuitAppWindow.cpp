/*
 * Plays the click, if a source is set, before closing, quitting or opening the developer's store
 * page. A background tap only runs eventHandler: it makes no sound and does not hide the window by
 * itself.
 */
#include "services/extensions/QuitAppWindow.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "services/api/PromotionTool.h"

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

void QuitAppWindow::OnMoreGamesButtonClick() {
    PlayClickSound();
    if (api::PromotionTool* promotion = api::PromotionTool::Instance())
        promotion->OpenStoreDeveloperPage();
}

}  // namespace larkspur::fennel::extensions
