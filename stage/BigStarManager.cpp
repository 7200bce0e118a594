/*
 * Lights a row of star images by swapping sprites, all at once or in a timed routine. Counts
 * beyond the row stop at its end. Showing never turns a star off, so a lower count needs
 * ClearStars first.
 */
#include "stage/BigStarManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Waits.h"

void BigStarManager::ClearStars() {
    for (engine::Image* star : stars_)
        if (star)
            star->SetSprite(BigStarOff_);
}

void BigStarManager::ShowStars(int count) {
    for (int i = 0; i < count && i < static_cast<int>(stars_.size()); ++i)
        if (engine::Image* star = stars_[static_cast<std::size_t>(i)])
            star->SetSprite(BigStarOn_);
}

void BigStarManager::ShowStarsWithEffect(int count) { showing_ = StartRoutine(StarsWithEffect(count)); }

engine::Routine BigStarManager::StarsWithEffect(int count) {
    for (int i = 0; i < count && i < static_cast<int>(stars_.size()); ++i) {
        engine::Image* star = stars_[static_cast<std::size_t>(i)];
        if (star) {
            star->SetSprite(BigStarOn_);
            if (starEffect_) {
                engine::GameObject* row = star->gameObject().parent();
                engine::GameObject* fx = engine::Instantiate(*starEffect_, row);
                // The effect shares the star's parent, so the star's local position fits it
                // unchanged.
                fx->transform().SetLocalPosition(star->transform().localPosition());
                fx->transform().SetLocalScale(engine::Vector3::One());
                if (row)
                    fx->SetSiblingIndex(star->gameObject().siblingIndex());
            }
        }
        if (sfxStar_)
            sfxStar_->Play();
        // The pause follows empty slots and the last star too: three slots with count 3 keep
        // IsShowing true for about 1.5 s.
        co_await engine::WaitForSeconds(0.5);
    }
}
