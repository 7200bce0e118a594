// One step of a stage tutorial: the highlight, the guide finger, what opens and what ends it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tables/GameTypes.h"
#include "tables/ValueTypes.h"

struct TutorialData {
    enum class NextStepEvent : int { NSE_CellClick = 0, NSE_UseItem = 1, NSE_NextButton = 2, NSE_AutoOpenCell = 3, NSE_All = 4 };
    enum class HighLightType : int { HL_None = 0, HL_All = 1, HL_Quad = 2 };
    enum class HighLightMaskType : int { HLMT_None = 0, HLMT_Circle = 1, HLMT_Quad = 2 };

    NextStepEvent nextStepEvent_ = NextStepEvent::NSE_CellClick;
    int tutorialId_ = 0;  // index among all stored steps of the table
    FloatTwo focusPos_;   // interface units, origin at the screen centre
    HighLightType highLightType_ = HighLightType::HL_All;
    FloatTwo highLightSize_;
    HighLightMaskType roundMask_ = HighLightMaskType::HLMT_None;
    std::vector<IntTwo> openCells_;  // opened automatically during the step
    IntTwo clickCell_;               // (-1, -1) when the finger points nowhere
    bool identical_ = false;         // the ending click must be on clickCell_
    bool nextButton_ = false;
    bool hideTouchHere_ = false;
    bool showSubMarker_ = false;
    FloatTwo subMarker_;
    ItemID itemId_ = ItemID::Item_ID_None;
    std::string text_;  // caption text key; empty for none
};

std::string_view Name(TutorialData::NextStepEvent v);
std::string_view Name(TutorialData::HighLightType v);
std::string_view Name(TutorialData::HighLightMaskType v);
