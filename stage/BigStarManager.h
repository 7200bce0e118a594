// The row of big stars of the brief and result windows: off, on, or lit one by one with an effect.
#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class BigStarManager : public engine::Component {
public:
    void SetSprites(const engine::Sprite* on, const engine::Sprite* off) {
        BigStarOn_ = on;
        BigStarOff_ = off;
    }
    void SetStarEffect(const engine::Template* fx) { starEffect_ = fx; }
    void SetSound(engine::AudioSource* sfx) { sfxStar_ = sfx; }
    void SetStars(std::vector<engine::Image*> stars) { stars_ = std::move(stars); }
    const std::vector<engine::Image*>& Stars() const { return stars_; }

    void ClearStars();
    void ShowStars(int count);
    // One star every 0.5 s, each with its effect and sound.
    void ShowStarsWithEffect(int count);
    bool IsShowing() const { return showing_.Running(); }

private:
    engine::Routine StarsWithEffect(int count);

    const engine::Sprite* BigStarOn_ = nullptr;
    const engine::Sprite* BigStarOff_ = nullptr;
    const engine::Template* starEffect_ = nullptr;
    engine::AudioSource* sfxStar_ = nullptr;
    std::vector<engine::Image*> stars_;  // normally 3
    engine::RoutineHandle showing_;
};
