// The "quit the game?" window of the stage map: hidden until shown (the map's back key), with quit
// and play buttons; a tap outside the panel or the back key closes it again.
#pragma once

namespace engine {
class GameObject;
}
namespace larkspur::fennel::extensions {
class QuitAppWindow;
}

class QuitWindowTemplate {
public:
    static constexpr const char* kName = "QuitWindow";
    static constexpr const char* kTitleKey = "quit.title";
    static constexpr const char* kSentenceKey = "quit.sentence";
    static constexpr const char* kQuitKey = "quit.button.quit";
    static constexpr const char* kPlayKey = "quit.button.play";

    // Builds the window under the canvas; Show() it to ask.
    static larkspur::fennel::extensions::QuitAppWindow* Build(engine::GameObject* canvasObj);
};
