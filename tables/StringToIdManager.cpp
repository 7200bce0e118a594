/*
 * Maps the words in table cells to enum values through one dictionary per enum. Init fills the
 * dictionaries and has to run before the conversions that use them, since an empty dictionary
 * gives the zero value for every word, just as an unknown word does. Callers get no sign of a
 * misspelt word other than that zero value. Cell types are compared directly and need no Init.
 */
#include "tables/StringToIdManager.h"

#include <algorithm>

namespace {

// Changes only the letters A to Z, so the result does not depend on the locale, and bytes of other
// characters pass through unchanged.
std::string ToLower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

// E{} is the enum's zero value. Because the word is lowered before the search, "HLine" finds the
// key "hline".
template <class E>
E Find(const std::unordered_map<std::string, E>& dic, std::string_view str) {
    if (str.empty())
        return E{};
    const auto it = dic.find(ToLower(str));
    return it == dic.end() ? E{} : it->second;
}

}  // namespace

void StringToIdManager::Init() {
    if (initialised_)
        return;
    // Set after the check above, so a repeated call leaves the dictionaries untouched.
    initialised_ = true;
    // Keys must be written in lower case here: Find lowers the word it looks for, so a key with a
    // capital letter could not be matched.
    goodsTypeDic_ = {{"item", GoodsType::GT_Item}, {"utility", GoodsType::GT_Utility}, {"money", GoodsType::GT_Money}};
    moneyIdDic_ = {{"gold", MoneyID::Money_ID_Gold}};
    itemIdDic_ = {{"check", ItemID::Item_ID_Check},
                  {"explode", ItemID::Item_ID_Explode},
                  {"minescope", ItemID::Item_ID_Minescope},
                  {"hline", ItemID::Item_ID_HLineOpener},
                  {"ninecells", ItemID::Item_ID_OpenerInNineCells}};
    utilityDic_ = {{"clickcount", UtilityID::Utility_ID_ClickCount}, {"heart", UtilityID::Utility_ID_Heart}};
    questTypeDic_ = {{"stageclear", QuestType::QT_StageClear},
                     {"stagehighscore", QuestType::QT_StageHighScore},
                     {"turnhighscore", QuestType::QT_TurnHighScore},
                     {"accumulatescore", QuestType::QT_AccumulateScore},
                     {"accumulatefindgem", QuestType::QT_AccumulateFindGem},
                     {"accumulatefindmine", QuestType::QT_AccumulateFindMine},
                     {"accumulateexplodemine", QuestType::QT_AccumulateExplodeMine},
                     {"accumulateremoveblocker", QuestType::QT_AccumulateRemoveBlocker},
                     {"accumulatedeletecells", QuestType::QT_AccumulateDeleteCells}};
}

GoodsType StringToIdManager::ConvStringToGoodsType(std::string_view str) const { return Find(goodsTypeDic_, str); }
MoneyID StringToIdManager::ConvStringToMoneyID(std::string_view str) const { return Find(moneyIdDic_, str); }
ItemID StringToIdManager::ConvStringToItemID(std::string_view str) const { return Find(itemIdDic_, str); }
UtilityID StringToIdManager::ConvStringToUtilityID(std::string_view str) const { return Find(utilityDic_, str); }
QuestType StringToIdManager::ConvStringToQuestType(std::string_view str) const { return Find(questTypeDic_, str); }

// Static and free of the dictionaries, so it also works before Init.
CellType StringToIdManager::ConvStringToCellType(std::string_view str) {
    const std::string word = ToLower(str);
    if (word == "gem")
        return CellType::CT_GEM;
    if (word == "mine")
        return CellType::CT_MINE;
    return CellType::CT_EMPTY;
}

// The result is a bare number from one of three enums, so it has a meaning only together with its
// goods type. "gold" read as GT_Item is not in the item dictionary and gives the zero value, not
// the money id.
int StringToIdManager::ConvStringToIdValue(GoodsType gt, std::string_view strValue) const {
    switch (gt) {
        case GoodsType::GT_Item: return static_cast<int>(ConvStringToItemID(strValue));
        case GoodsType::GT_Utility: return static_cast<int>(ConvStringToUtilityID(strValue));
        case GoodsType::GT_Money: return static_cast<int>(ConvStringToMoneyID(strValue));
        // Named instead of covered by a default, so that compilers which check switches over enums
        // can point out a new goods type without a case.
        case GoodsType::GT_None: break;
    }
    return 0;
}
