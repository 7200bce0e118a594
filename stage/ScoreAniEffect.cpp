/*
 * Sets and reads the picture of one object through the renderer it carries. Both methods try
 * SpriteRenderer before Image, so reading asks the same component that setting wrote to; with
 * neither, setting does nothing.
 */
#include "stage/ScoreAniEffect.h"

#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"

void ScoreAniEffect::SetScoreSprite(const engine::Sprite* sprite) {
    engine::GameObject* target = Target();
    if (auto* sr = target->GetComponent<engine::SpriteRenderer>())
        sr->SetSprite(sprite);
    else if (auto* img = target->GetComponent<engine::Image>())
        img->SetSprite(sprite);
}

const engine::Sprite* ScoreAniEffect::ScoreSprite() const {
    engine::GameObject* target = Target();
    if (auto* sr = target->GetComponent<engine::SpriteRenderer>())
        return sr->sprite();
    if (auto* img = target->GetComponent<engine::Image>())
        return img->sprite();
    return nullptr;
}
