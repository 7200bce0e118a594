// One goal line of the brief window (points, gems, mines or clicks): shown or hidden, placed, counted.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class BriefConditionBase : public engine::Component {
public:
    void SetCountText(engine::Text* count) { count_ = count; }
    engine::Text* CountText() const { return count_; }

    void Show();
    void Hide();
    bool IsShown() const;
    // Local y, keeping x and z.
    void SetYPos(float y);
    // With thousands separators.
    void SetCount(int count);

private:
    engine::Text* count_ = nullptr;
};
