#include "game/FadeIn.h"

#include "engine/core/GameObject.h"

FadeIn::FadeIn() {
    // Sent by the last event of the fade-in clip.
    OnMessage("SetActiveFalse", [this](const engine::MessageArg&) { SetActiveFalse(); });
}

void FadeIn::SetActiveFalse() { gameObject().SetActive(false); }
