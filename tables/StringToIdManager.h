// Turns the words designers write into cells ("item", "gold", "hline", …) into the game's enums.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "tables/GameTypes.h"
#include "util/Singleton.h"

class StringToIdManager : public Singleton<StringToIdManager> {
public:
    // Fills the dictionaries; later calls do nothing, so a second load cannot add a word twice.
    void Init();

    // Words match without regard to letter case; an empty or unlisted word gives the zero value.
    GoodsType ConvStringToGoodsType(std::string_view str) const;
    MoneyID ConvStringToMoneyID(std::string_view str) const;
    ItemID ConvStringToItemID(std::string_view str) const;
    UtilityID ConvStringToUtilityID(std::string_view str) const;
    QuestType ConvStringToQuestType(std::string_view str) const;
    // "Gem" or "Mine" in any letter case; anything else is CT_EMPTY.
    static CellType ConvStringToCellType(std::string_view str);
    // The id word of a goods entry read as its goods type says; 0 for GT_None.
    int ConvStringToIdValue(GoodsType gt, std::string_view strValue) const;

private:
    template <class E>
    using Dictionary = std::unordered_map<std::string, E>;

    bool initialised_ = false;
    Dictionary<GoodsType> goodsTypeDic_;
    Dictionary<MoneyID> moneyIdDic_;
    Dictionary<ItemID> itemIdDic_;
    Dictionary<UtilityID> utilityDic_;
    Dictionary<QuestType> questTypeDic_;
};
