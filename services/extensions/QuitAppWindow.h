// The "quit the game?" popup: its quit button ends the application, closing it plays the click first.
#pragma once
#include <functional>

#include "services/extensions/PopupBase.h"

namespace engine {
class AudioSource;
}

namespace larkspur::fennel::extensions {

class QuitAppWindow : public PopupBase {
public:
    std::function<void()> eventHandler;
    engine::AudioSource* buttonClickSound = nullptr;

    // The background's click.
    void OnBackgroundClick();
    void CloseWindow();
    // The quit button: the click, then the application ends.
    void OnQuitButtonClick();
    // The more-games button: the click, then the developer's store page.
    void OnMoreGamesButtonClick();
    void PlayClickSound();
};

}  // namespace larkspur::fennel::extensions
