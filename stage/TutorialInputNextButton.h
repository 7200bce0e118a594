// The tutorial's next button: pressed, or its countdown ran out.
#pragma once
#include "stage/TutorialInput.h"

class TutorialInputNextButton : public TutorialInput {
public:
    explicit TutorialInputNextButton(bool isClicked) : isClicked_(isClicked) {}

    bool isClicked_;  // true for a press, false for the timeout
};
