// An input offered to the stage tutorial before it takes effect.
#pragma once

class TutorialInput {
public:
    enum class TutorialInputType : int {
        TIT_None = 0,
        TIT_CellClick = 1,
        TIT_CellDrag = 2,
        TIT_UseItem = 3,
        TIT_NextButtonClick = 4,
        TIT_NextButtonTimeout = 5,
        TIT_AutoOpenCell = 6
    };

    virtual ~TutorialInput() = default;
    TutorialInputType InputType() const { return inputType_; }

protected:
    explicit TutorialInput(TutorialInputType t = TutorialInputType::TIT_None) : inputType_(t) {}

    TutorialInputType inputType_;
};
