// The star gauge under the score: a bar up to the third threshold with a mark at each threshold.
#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class ProgressBar;

class ProgressGauge : public engine::Component {
public:
    void SetBar(ProgressBar* bar) { scoreBar_ = bar; }
    void SetLines(std::array<engine::Image*, 3> lines) { lines_ = lines; }
    void SetLineOnEffect(const engine::Template* fx) { lineOnEffectPref_ = fx; }
    // The lit small star a mark shows once reached.
    void SetStarOnSprite(const engine::Sprite* sprite) { starOn_ = sprite; }
    void SetMargin(float hMargin) { hMargin_ = hMargin; }

    void InitProgress(int s1, int s2, int s3);
    void UpdateBar(int curScore);
    void StarPointOn(int idx);

    float BaseWidth() const { return baseWidth_; }
    bool IsStarOn(int idx) const { return idx >= 0 && idx < 3 && lit_[idx]; }
    ProgressBar* Bar() const { return scoreBar_; }

private:
    float GaugeWidth() const;

    ProgressBar* scoreBar_ = nullptr;
    std::array<engine::Image*, 3> lines_{};  // the three star marks, children of the gauge
    const engine::Template* lineOnEffectPref_ = nullptr;
    const engine::Sprite* starOn_ = nullptr;
    float hMargin_ = 0;
    float baseWidth_ = 0;
    std::array<bool, 3> lit_{};  // a mark lights once per stage
};
