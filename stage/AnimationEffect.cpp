#include "stage/AnimationEffect.h"

AnimationEffect::AnimationEffect() {
    // Sent by the last event of the effect's clip.
    OnMessage("DestroySelf", [this](const engine::MessageArg&) { DestroySelf(); });
}
