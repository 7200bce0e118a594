// The frame every window of the map and the stage shares: a dimmed full screen that stops the
// pointer, the panel picture with the title on top and a round close button at its top right. The
// window's body is hidden until shown; while shown, the back key (Escape) runs `onBack`, and only
// for the topmost window.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class WindowFrame {
public:
    struct Parts {
        engine::GameObject* root = nullptr;   // always active; the window's component goes here
        engine::GameObject* panel = nullptr;  // shown and hidden
        engine::Text* title = nullptr;
        engine::Button* close = nullptr;
    };

    static Parts Build(engine::GameObject* parent, std::string name, std::string titleKey, engine::Vector2 size);
    // The back key closes the window (or does what its close does) while `panel` is shown.
    static void OnBack(engine::GameObject& panel, std::function<void()> onBack);
    // A text button of the windows: the plain pill with a translated label.
    static engine::Button* TextButton(engine::GameObject* parent, std::string name, float x, float y,
                                      engine::Vector2 size, std::string key, int fontSize = 32);
    // A round button with an icon and, when `key` is not empty, a translated caption under it.
    static engine::Button* IconButton(engine::GameObject* parent, std::string name, float x, float y, float size,
                                      std::string_view icon, std::string key = {});
};
