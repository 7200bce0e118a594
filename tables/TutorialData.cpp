/*
 * Turns the three enums of a tutorial step into the spelling of their enumerators, with one switch
 * per enum. The switches have no default, so a value cast from a number without an enumerator
 * falls through to an empty view.
 */
#include "tables/TutorialData.h"

std::string_view Name(TutorialData::NextStepEvent v) {
    using E = TutorialData::NextStepEvent;
    switch (v) {
        case E::NSE_CellClick: return "NSE_CellClick";
        case E::NSE_UseItem: return "NSE_UseItem";
        case E::NSE_NextButton: return "NSE_NextButton";
        case E::NSE_AutoOpenCell: return "NSE_AutoOpenCell";
        case E::NSE_All: return "NSE_All";
    }
    // Reached by a cast such as 5, one past NSE_All.
    return {};
}

std::string_view Name(TutorialData::HighLightType v) {
    using E = TutorialData::HighLightType;
    switch (v) {
        case E::HL_None: return "HL_None";
        case E::HL_All: return "HL_All";
        case E::HL_Quad: return "HL_Quad";
    }
    return {};
}

std::string_view Name(TutorialData::HighLightMaskType v) {
    using E = TutorialData::HighLightMaskType;
    switch (v) {
        case E::HLMT_None: return "HLMT_None";
        case E::HLMT_Circle: return "HLMT_Circle";
        case E::HLMT_Quad: return "HLMT_Quad";
    }
    return {};
}
