// The fade-out panel's component: when its animation ends ("GoNextScene") the game moves on to
// the scene the panel was set up for.
#pragma once
#include "engine/core/Component.h"
#include "game/GameManager.h"

class FadeInOut : public engine::Component {
public:
    FadeInOut();

    void SetNextScene(SceneState next) { nextScene_ = next; }

    // ChangeScene(current scene, nextScene_).
    void GoNextScene();

private:
    SceneState nextScene_ = SceneState::SS_StageMap;
};
