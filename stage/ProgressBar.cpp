/*
 * Animates a fill amount towards an integer value. SetValue records the target at once but starts
 * a routine only when none is moving; a running one picks up the newer target after its current
 * leg. Init sets the scale the fill is measured against.
 */
#include "stage/ProgressBar.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Waits.h"

void ProgressBar::Init(int max) {
    maxValue_ = max;
    // At least 1, as Move divides by it: a max of 100 gives 5, a max of 10 gives 1.
    deltaValueMin_ = std::max(max / loopCountMax_, 1);
    if (img_)
        img_->SetFillAmount(0);
}

float ProgressBar::Fill() const { return img_ ? img_->fillAmount() : 0; }

void ProgressBar::SetFill(int value) {
    if (!img_)
        return;
    // A gauge without a top value stays empty rather than dividing by zero.
    const float fill = maxValue_ > 0 ? static_cast<float>(value) / static_cast<float>(maxValue_) : 0.0f;
    img_->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

void ProgressBar::SetValue(int v) {
    if (v == curValue_)
        return;
    const int old = curValue_;
    curValue_ = v;
    if (!moving_) {
        moving_ = true;
        StartRoutine(Move(old));
    }
}

engine::Routine ProgressBar::Move(int from) {
    int old = from;
    while (curValue_ != old) {
        const int target = curValue_;
        const int diff = target - old;
        const int sign = diff < 0 ? -1 : 1;
        int steps = std::abs(diff) / deltaValueMin_;
        int step = sign * deltaValueMin_;
        // With a max of 100 a rise of 40 takes 8 steps of 5. A rise of 250 would take 50, so it
        // gets 20 steps of 12, and setting the target after the loop covers the last 10.
        if (steps > loopCountMax_) {
            steps = loopCountMax_;
            step = sign * (std::abs(diff) / loopCountMax_);
        }
        for (int i = 0; i < steps; ++i) {
            old += step;
            SetFill(old);
            co_await engine::WaitForSeconds(waitDelay_);
        }
        old = target;
        SetFill(target);
    }
    moving_ = false;
}
