// The texts and buttons of the quit window: title and sentence from text keys, quit runs the
// handlers set in the scene, play closes the window.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class QuitGameWindow : public engine::Component {
public:
    // Run in order by the quit button; the scene adds GameQuit.
    std::vector<std::function<void()>> quitButtonClickEvent;

    void SetTexts(engine::Text* title, engine::Text* sentence) {
        title_ = title;
        sentence_ = sentence;
    }
    void SetKeys(std::string title, std::string sentence) {
        keyStringTitle_ = std::move(title);
        keyStringSentence_ = std::move(sentence);
    }
    void SetButtons(engine::Button* quit, engine::Button* play);

    void OnQuitButtonClick();
    // Hides the window (through its popup when it has one, so the screens behind take input again).
    void OnPlayButtonClick();
    void GameQuit();

protected:
    void Start() override;

private:
    engine::Text* title_ = nullptr;
    engine::Text* sentence_ = nullptr;
    std::string keyStringTitle_;
    std::string keyStringSentence_;
};
