// A filled bar that moves towards its value in at most loopCountMax_ steps of waitDelay_ seconds.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

class ProgressBar : public engine::Component {
public:
    void SetImage(engine::Image* img) { img_ = img; }

    void Init(int max);
    void SetValue(int v);
    void AddValue(int v) { SetValue(curValue_ + v); }

    int MaxValue() const { return maxValue_; }
    int CurValue() const { return curValue_; }
    int DeltaValueMin() const { return deltaValueMin_; }
    bool Moving() const { return moving_; }
    float Fill() const;

private:
    engine::Routine Move(int from);
    void SetFill(int value);

    engine::Image* img_ = nullptr;  // fill amount 0 … 1
    int maxValue_ = 0;
    int curValue_ = 0;
    float waitDelay_ = 0.05f;
    int loopCountMax_ = 20;
    int deltaValueMin_ = 1;
    bool moving_ = false;
};
