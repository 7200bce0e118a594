/*
 * Turns enum values into their member names, one overload per enum, so the argument's type picks
 * the function. Each overload is a switch without a default, which lets a compiler point out a
 * member that was added to the enum but not here. The views refer to string literals, so they stay
 * valid for the whole run and need no owner.
 */
#include "tables/GameTypes.h"

// A new cell type needs its case here as well, or its name comes back empty.
std::string_view Name(CellType v) {
    switch (v) {
        case CellType::CT_EMPTY: return "CT_EMPTY";
        case CellType::CT_GEM: return "CT_GEM";
        case CellType::CT_MINE: return "CT_MINE";
    }
    return {};
}

std::string_view Name(GoodsType v) {
    switch (v) {
        case GoodsType::GT_None: return "GT_None";
        case GoodsType::GT_Item: return "GT_Item";
        case GoodsType::GT_Utility: return "GT_Utility";
        case GoodsType::GT_Money: return "GT_Money";
    }
    // Reached by a value outside the enum, such as a number cast to GoodsType: 4 gives an empty
    // view, while 0 gives "GT_None".
    return {};
}

std::string_view Name(MoneyID v) {
    switch (v) {
        case MoneyID::Money_ID_None: return "Money_ID_None";
        case MoneyID::Money_ID_Gold: return "Money_ID_Gold";
    }
    return {};
}

std::string_view Name(ItemID v) {
    switch (v) {
        case ItemID::Item_ID_None: return "Item_ID_None";
        case ItemID::Item_ID_Check: return "Item_ID_Check";
        case ItemID::Item_ID_Explode: return "Item_ID_Explode";
        case ItemID::Item_ID_Minescope: return "Item_ID_Minescope";
        case ItemID::Item_ID_HLineOpener: return "Item_ID_HLineOpener";
        case ItemID::Item_ID_OpenerInNineCells: return "Item_ID_OpenerInNineCells";
        // Item_ID_Max has a name too, so a non-empty result does not prove that the value is a
        // real item.
        case ItemID::Item_ID_Max: return "Item_ID_Max";
    }
    return {};
}

std::string_view Name(UtilityID v) {
    switch (v) {
        case UtilityID::Utility_ID_None: return "Utility_ID_None";
        case UtilityID::Utility_ID_ClickCount: return "Utility_ID_ClickCount";
        case UtilityID::Utility_ID_Heart: return "Utility_ID_Heart";
    }
    return {};
}

std::string_view Name(QuestType v) {
    switch (v) {
        case QuestType::QT_None: return "QT_None";
        case QuestType::QT_StageClear: return "QT_StageClear";
        case QuestType::QT_StageHighScore: return "QT_StageHighScore";
        case QuestType::QT_TurnHighScore: return "QT_TurnHighScore";
        case QuestType::QT_AccumulateScore: return "QT_AccumulateScore";
        case QuestType::QT_AccumulateFindGem: return "QT_AccumulateFindGem";
        case QuestType::QT_AccumulateFindMine: return "QT_AccumulateFindMine";
        case QuestType::QT_AccumulateExplodeMine: return "QT_AccumulateExplodeMine";
        case QuestType::QT_AccumulateRemoveBlocker: return "QT_AccumulateRemoveBlocker";
        case QuestType::QT_AccumulateDeleteCells: return "QT_AccumulateDeleteCells";
    }
    // The numbers of this enum have gaps: 11 gives "QT_StageHighScore", but 12 to 19 belong to no
    // member and end here.
    return {};
}
