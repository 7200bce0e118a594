/*
 * Places three threshold marks along a bar and lights them as they are reported. InitProgress
 * clears the lit flags and works out positions from the gauge's width, so it comes before
 * UpdateBar and StarPointOn. Scores move only the bar; they light no mark.
 */
#include "stage/ProgressGauge.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiElement.h"
#include "stage/ProgressBar.h"

float ProgressGauge::GaugeWidth() const {
    const auto* ui = GetComponent<engine::UiElement>();
    return ui ? ui->size.x : 0.0f;
}

void ProgressGauge::InitProgress(int s1, int s2, int s3) {
    lit_ = {};
    baseWidth_ = GaugeWidth() - 2 * hMargin_;
    if (scoreBar_)
        scoreBar_->Init(s3);
    // Without a third threshold every mark sits at the right end.
    auto at = [&](int s) { return s3 > 0 ? baseWidth_ * static_cast<float>(s) / static_cast<float>(s3) - baseWidth_ / 2 : baseWidth_ / 2; };
    // With a base width of 400 and thresholds 100, 200 and 400 the marks get x -100, 0 and 200.
    const float xs[3] = {at(s1), at(s2), baseWidth_ / 2};
    for (int i = 0; i < 3; ++i) {
        if (engine::Image* mark = lines_[static_cast<std::size_t>(i)]) {
            engine::Vector3 p = mark->transform().localPosition();
            p.x = xs[i];
            mark->transform().SetLocalPosition(p);
        }
    }
}

void ProgressGauge::UpdateBar(int curScore) {
    if (scoreBar_)
        scoreBar_->SetValue(curScore);
}

void ProgressGauge::StarPointOn(int idx) {
    if (idx < 0 || idx > 2 || lit_[static_cast<std::size_t>(idx)])
        return;  // a mark lights once: counting steps can touch a threshold twice
    // Set before the null check, so IsStarOn tells of a reached threshold even where no mark is
    // wired.
    lit_[static_cast<std::size_t>(idx)] = true;
    engine::Image* mark = lines_[static_cast<std::size_t>(idx)];
    if (!mark)
        return;
    if (starOn_)
        mark->SetSprite(starOn_);
    if (lineOnEffectPref_) {
        // The effect becomes a child of the gauge, as the marks are, so a mark's local position
        // fits it unchanged.
        engine::GameObject* fx = engine::Instantiate(*lineOnEffectPref_, &gameObject());
        fx->transform().SetLocalPosition(mark->transform().localPosition());
        fx->transform().SetLocalScale(engine::Vector3::One());
        fx->SetSiblingIndex(mark->gameObject().siblingIndex());
    }
}
