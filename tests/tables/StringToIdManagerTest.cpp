// The designers' words and the enum values they stand for.
#include "tables/StringToIdManager.h"

#include <gtest/gtest.h>

namespace {

// Checks the lookups from table words to enum values, and the reverse naming done by Name. The
// lookups go through one StringToIdManager instance shared by the whole process, and the fixture
// calls Init on it before each of its tests, so Init has to tolerate being repeated. A word that
// is not found is no error: the lookup answers with the None value of its enum, or CT_EMPTY for
// cell types. The naming test needs no dictionary and so runs without the fixture.
class StringToIdManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ids.Init(); }
    // Bound while the fixture is constructed, so it is ready when SetUp calls Init.
    StringToIdManager& ids = StringToIdManager::Instance();
};

// Matching ignores letter case but takes the word whole: "golds" has a letter too many, and "
// gold" fails because the leading space is not trimmed.
TEST_F(StringToIdManagerTest, WordsMatchInAnyLetterCaseAndNothingElseDoes) {
    EXPECT_EQ(ids.ConvStringToMoneyID("gold"), MoneyID::Money_ID_Gold);
    EXPECT_EQ(ids.ConvStringToMoneyID("GOLD"), MoneyID::Money_ID_Gold);
    EXPECT_EQ(ids.ConvStringToMoneyID("Gold"), MoneyID::Money_ID_Gold);
    EXPECT_EQ(ids.ConvStringToMoneyID("golds"), MoneyID::Money_ID_None);
    EXPECT_EQ(ids.ConvStringToMoneyID(" gold"), MoneyID::Money_ID_None);
    EXPECT_EQ(ids.ConvStringToMoneyID(""), MoneyID::Money_ID_None);

    struct Goods {
        const char* word;
        GoodsType type;
    };
    for (const Goods& g : {Goods{"item", GoodsType::GT_Item}, Goods{"Utility", GoodsType::GT_Utility},
                           Goods{"MONEY", GoodsType::GT_Money}, Goods{"none", GoodsType::GT_None}}) {
        // The checks go on after a failure, so the trace tells which word of the loop failed.
        SCOPED_TRACE(g.word);
        EXPECT_EQ(ids.ConvStringToGoodsType(g.word), g.type);
    }
    struct Item {
        const char* word;
        ItemID id;
    };
    // "max" stands for a word outside the item dictionary and must give Item_ID_None, not some
    // last item.
    for (const Item& i : {Item{"check", ItemID::Item_ID_Check}, Item{"explode", ItemID::Item_ID_Explode},
                          Item{"MineScope", ItemID::Item_ID_Minescope}, Item{"HLine", ItemID::Item_ID_HLineOpener},
                          Item{"ninecells", ItemID::Item_ID_OpenerInNineCells}, Item{"max", ItemID::Item_ID_None}}) {
        SCOPED_TRACE(i.word);
        EXPECT_EQ(ids.ConvStringToItemID(i.word), i.id);
    }
    EXPECT_EQ(ids.ConvStringToUtilityID("ClickCount"), UtilityID::Utility_ID_ClickCount);
    EXPECT_EQ(ids.ConvStringToUtilityID("heart"), UtilityID::Utility_ID_Heart);
    // Each kind of id has its own words: "gold" is known as money but not as a utility.
    EXPECT_EQ(ids.ConvStringToUtilityID("gold"), UtilityID::Utility_ID_None);

    struct Quest {
        const char* word;
        QuestType type;
    };
    // The last row shows that inner spaces count too: "stage clear" is not "stageclear".
    for (const Quest& q : {Quest{"stageclear", QuestType::QT_StageClear},
                           Quest{"StageHighScore", QuestType::QT_StageHighScore},
                           Quest{"turnhighscore", QuestType::QT_TurnHighScore},
                           Quest{"accumulatescore", QuestType::QT_AccumulateScore},
                           Quest{"accumulatefindgem", QuestType::QT_AccumulateFindGem},
                           Quest{"accumulatefindmine", QuestType::QT_AccumulateFindMine},
                           Quest{"accumulateexplodemine", QuestType::QT_AccumulateExplodeMine},
                           Quest{"accumulateremoveblocker", QuestType::QT_AccumulateRemoveBlocker},
                           Quest{"AccumulateDeleteCells", QuestType::QT_AccumulateDeleteCells},
                           Quest{"stage clear", QuestType::QT_None}}) {
        SCOPED_TRACE(q.word);
        EXPECT_EQ(ids.ConvStringToQuestType(q.word), q.type);
    }
}

// The goods type picks the dictionary and the result is the enum value as a plain number, so the
// same word can differ by type: "hline" is 4 as an item but 0 as money. With GT_None, or with a
// type number such as 9, nothing is looked up successfully and the result is 0.
TEST_F(StringToIdManagerTest, IdWordsAreReadAsTheirGoodsTypeSays) {
    EXPECT_EQ(ids.ConvStringToIdValue(GoodsType::GT_Item, "Hline"), 4);
    EXPECT_EQ(ids.ConvStringToIdValue(GoodsType::GT_None, "hline"), 0);
    EXPECT_EQ(ids.ConvStringToIdValue(GoodsType::GT_Utility, "heart"), 2);
    EXPECT_EQ(ids.ConvStringToIdValue(GoodsType::GT_Money, "gold"), 1);
    EXPECT_EQ(ids.ConvStringToIdValue(GoodsType::GT_Money, "hline"), 0);
    EXPECT_EQ(ids.ConvStringToIdValue(static_cast<GoodsType>(9), "gold"), 0);
}

// These calls are made on the class, not on ids. Unknown and empty text both give CT_EMPTY, so the
// result alone does not tell a misspelt word from a blank cell.
TEST_F(StringToIdManagerTest, CellTypesNeedNoDictionary) {
    EXPECT_EQ(StringToIdManager::ConvStringToCellType("gem"), CellType::CT_GEM);
    EXPECT_EQ(StringToIdManager::ConvStringToCellType("MINE"), CellType::CT_MINE);
    EXPECT_EQ(StringToIdManager::ConvStringToCellType("Gems"), CellType::CT_EMPTY);
    EXPECT_EQ(StringToIdManager::ConvStringToCellType(""), CellType::CT_EMPTY);
}

// SetUp has already run Init, so this call is at least the second on the instance; the words must
// keep their values afterwards.
TEST_F(StringToIdManagerTest, ASecondInitChangesNothing) {
    ids.Init();
    EXPECT_EQ(ids.ConvStringToItemID("check"), ItemID::Item_ID_Check);
    EXPECT_EQ(ids.ConvStringToQuestType("accumulatedeletecells"), QuestType::QT_AccumulateDeleteCells);
}

TEST(GameTypesTest, NamesAreTheMemberNames) {
    EXPECT_EQ(Name(CellType::CT_GEM), "CT_GEM");
    EXPECT_EQ(Name(GoodsType::GT_Item), "GT_Item");
    EXPECT_EQ(Name(MoneyID::Money_ID_Gold), "Money_ID_Gold");
    EXPECT_EQ(Name(ItemID::Item_ID_OpenerInNineCells), "Item_ID_OpenerInNineCells");
    EXPECT_EQ(Name(UtilityID::Utility_ID_Heart), "Utility_ID_Heart");
    EXPECT_EQ(Name(QuestType::QT_AccumulateRemoveBlocker), "QT_AccumulateRemoveBlocker");
    // A number with no enumerator gives an empty name.
    EXPECT_EQ(Name(static_cast<QuestType>(12)), "");
}

}  // namespace
