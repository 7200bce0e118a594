// An animated number or icon that pops up where points, clicks or goods were won.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "stage/AnimationEffect.h"

class ScoreAniEffect : public AnimationEffect {
public:
    // The object whose picture shows the number; this effect's own object when none is set.
    void SetScoreObject(engine::GameObject* obj) { sprScore_ = obj; }
    // Puts the picture on the number object (its SpriteRenderer, else its Image).
    void SetScoreSprite(const engine::Sprite* sprite);
    // The picture shown now, or null.
    const engine::Sprite* ScoreSprite() const;

private:
    engine::GameObject* Target() const { return sprScore_ ? sprScore_ : &gameObject(); }

    engine::GameObject* sprScore_ = nullptr;  // on this effect's tree
};
