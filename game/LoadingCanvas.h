// The start scene's canvas (the title and the loading line). It is built before the start-up reads
// the text table, so its texts are put into the chosen language again once the scene has started.
#pragma once
#include "engine/core/Component.h"

class LoadingCanvas : public engine::Component {
protected:
    // Runs after the game manager's start, whose object the start scene makes first.
    void Start() override;
};
