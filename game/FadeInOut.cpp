#include "game/FadeInOut.h"

FadeInOut::FadeInOut() {
    // Sent by the last event of the fade-out clip.
    OnMessage("GoNextScene", [this](const engine::MessageArg&) { GoNextScene(); });
}

void FadeInOut::GoNextScene() {
    GameManager* gm = GameManager::Instance();
    gm->ChangeScene(gm->CurrentScene(), nextScene_);
}
