// The enums the whole game shares (cells, goods, items, quests), with their member names.
#pragma once
#include <string_view>

enum class CellType : int { CT_EMPTY = 0, CT_GEM = 1, CT_MINE = 2 };

enum class GoodsType : int { GT_None = 0, GT_Item = 1, GT_Utility = 2, GT_Money = 3 };

enum class MoneyID : int { Money_ID_None = 0, Money_ID_Gold = 1 };

enum class ItemID : int {
    Item_ID_None = 0,
    Item_ID_Check = 1,
    Item_ID_Explode = 2,
    Item_ID_Minescope = 3,
    Item_ID_HLineOpener = 4,
    Item_ID_OpenerInNineCells = 5,
    Item_ID_Max = 6
};

enum class UtilityID : int { Utility_ID_None = 0, Utility_ID_ClickCount = 1, Utility_ID_Heart = 2 };

enum class QuestType : int {
    QT_None = 0,
    QT_StageClear = 10,
    QT_StageHighScore = 11,
    QT_TurnHighScore = 20,
    QT_AccumulateScore = 30,
    QT_AccumulateFindGem = 31,
    QT_AccumulateFindMine = 32,
    QT_AccumulateExplodeMine = 33,
    QT_AccumulateRemoveBlocker = 34,
    QT_AccumulateDeleteCells = 35
};

// The member's name ("CT_GEM", "GT_Item", …); empty for a value that is no member.
std::string_view Name(CellType v);
std::string_view Name(GoodsType v);
std::string_view Name(MoneyID v);
std::string_view Name(ItemID v);
std::string_view Name(UtilityID v);
std::string_view Name(QuestType v);
