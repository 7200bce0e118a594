// A notice over the screen for a few seconds, in the services' own texts: where a shared picture
// was kept (a computer has no share sheet).
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace larkspur::fennel::extensions {

class ShareNotice : public engine::Component {
public:
    static constexpr const char* kName = "ShareNotice";
    static constexpr double kShownSeconds = 3;  // unscaled: it shows while the game is paused too

    // On a canvas of its own above every other, with the text "ScreenshotSaved" naming the path.
    static ShareNotice* Show(const std::string& path);

protected:
    void Start() override;

private:
    engine::Routine HideLater();
};

}  // namespace larkspur::fennel::extensions
