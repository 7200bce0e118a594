// The stage screen on the real stage scene: its refresh, the click gate and the long press, the
// banners, the end of the final score, positions and the pause window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "board/Cell.h"
#include "board/PerfectTurn.h"
#include "board/ScoreManager.h"
#include "board/StageInfo.h"
#include "engine/core/Debug.h"
#include "engine/input/Camera.h"
#include "engine/platform/Handheld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "game/GameManager.h"
#include "game/LanguageSelectWindow.h"
#include "scenes/StageSceneBuilder.h"
#include "scenes/templates/ScoreAddEffectTemplate.h"
#include "stage/AnimationEffect.h"
#include "stage/BaseItem.h"
#include "stage/BlockerManager.h"
#include "stage/ClickCountSaleWindow.h"
#include "stage/GameStageCanvas.h"
#include "stage/GameStageEffectManager.h"
#include "stage/GameStageItemManager.h"
#include "stage/MonsterBlocker.h"
#include "stage/PauseWindow.h"
#include "stage/ScoreAniEffect.h"
#include "engine/core/Screen.h"
#include "tests/stage/StageScreenFixture.h"
#include "tests/stage/StageTestSupport.h"

namespace {

using stagetest::Stage;

// An item that takes or declines the clicks aimed with it.
class TestItem : public BaseItem {
public:
    // The clone starts afresh: it takes clicks and has counted none, whatever this item's fields
    // hold.
    std::unique_ptr<BaseItem> Clone() const override { return std::make_unique<TestItem>(); }
    bool OnClickCell(Cell*) override {
        // Counted before the answer, so declined clicks are included.
        ++aimed;
        return takes;
    }
    bool takes = true;
    int aimed = 0;
};

class StageScreenTest : public stagetest::StageScreenFixture {
protected:
    std::string TextAt(std::string_view path) const {
        engine::GameObject* obj = UiObject(path);
        auto* t = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Needs a started stage, because the item manager is reached through the canvas.
    void OwnFlag() { Canvas().ItemManager()->AddItem(ItemData{ItemID::Item_ID_Check, 1}); }
};

TEST_F(StageScreenTest, SetUpShowsTheStageAndTheRefreshKeepsCountersCurrent) {
    Stage s;
    // The stage label is built from this text: "STAGE {0}" with stage 1 must read "STAGE 1".
    s.tables = {{"LanguageTbl.csv", "Code,Language,EnumString,Enable\n1,English,English,true\n"},
                {"TextTbl.tsv", "KeyString\tEnglish\nstage.number\tSTAGE {0}\n"}};
    StartStage(s);
    EXPECT_EQ(TextAt("StageLevel"), "STAGE 1");
    EXPECT_TRUE(UiObject(StageSceneBuilder::kGoalTapPath)->activeSelf());
    Runner().RunFor(0.15);
    EXPECT_EQ(TextAt("ClickCount"), "20");
    EXPECT_EQ(TextAt("Score/RealScore"), "0");
    // The record counts clicks spent while the screen shows clicks left: 20 - 3 = 17. Both
    // counters are read after some frames, since the refresh brings them up to date.
    Info().AddClickCount(3);
    Info().AddPoint(1250);
    Runner().RunFor(0.1);
    EXPECT_EQ(TextAt("ClickCount"), "17");
    EXPECT_EQ(TextAt("Score/RealScore"), "1250");
    EXPECT_TRUE(Canvas().UpdatingUI());
    EXPECT_FALSE(Canvas().SaleWindow()->IsActive());
    EXPECT_FALSE(Canvas().Pause()->IsActive());
}

TEST_F(StageScreenTest, ItemForwardersReachTheBoardAndTheRecord) {
    StartStage();
    BeginPlay();
    Canvas().ItemUseLog(ItemID::Item_ID_HLineOpener);
    // Slot 4 of the use record belongs to the row opener. Logging a use does not depend on the
    // item being played on the board.
    EXPECT_EQ(Info().UseItems()[4], 1);
    const struct {
        const char* name;
        std::function<void()> use;
    } cases[] = {
        {"switch", [&] { Canvas().OpenCheckCells(); }},
        {"row opener", [&] { Canvas().SafeOpenHorizontalCellsByItem(CellAt(0, 3)); }},
        {"3x3 opener", [&] { Canvas().SafeOpenCellOfNineCells(CellAt(0, 3)); }},
    };
    // Each use has to start from InputWait and must queue ItemUse at once. The frame at the end
    // lets the queued state begin, so the next round's wait really covers that turn. The cells are
    // looked up inside the lambdas, at the moment of use.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RunUntilState(StageState::InputWait));
        c.use();
        EXPECT_EQ(Board().StateManager().Next(), StageState::ItemUse);
        Runner().StepFrame();
    }
}

TEST_F(StageScreenTest, ClicksOutsideInputWaitAreRefusedWithTheStateInTheLog) {
    StartStage();
    // StartStage leaves the board in Init, which the log prints as state 1. The capture has to
    // exist before the refused click to see its line.
    stagetest::GameLog log;
    EXPECT_FALSE(Canvas().CheckCellClick(CellAt(3, 3)));
    EXPECT_EQ(log.Count("Info", "GameStageCanvas.CheckCellClick() stageState 1"), 1);
    EXPECT_FALSE(Canvas().CheckCellClick(nullptr));
}

TEST_F(StageScreenTest, AnOrdinaryClickPassesForAClosedCellButNotForAMarkedOne) {
    StartStage();
    BeginPlay();
    Cell* cell = CellAt(3, 3);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(Canvas().CheckCellClick(cell));
    // The same cell passes before the mark and fails after it, so the mark alone makes the
    // difference.
    ASSERT_TRUE(cell->FlagCheck(ItemID::Item_ID_Check));
    EXPECT_FALSE(Canvas().CheckCellClick(cell));
    // Played: the marked cell stays closed and no click is spent.
    Click(3, 3);
    // Half a second gives a wrongly accepted click time to open the cell or leave InputWait before
    // the checks.
    Runner().RunFor(0.5);
    EXPECT_FALSE(CellAt(3, 3)->IsOpen());
    EXPECT_EQ(Info().ClickCount(), 0);
    EXPECT_EQ(Board().State(), StageState::InputWait);
}

TEST_F(StageScreenTest, ASelectedItemThatTakesTheClickStopsItAndOneThatDeclinesLetsItThrough) {
    StartStage();
    BeginPlay();
    // The record is handed to the item by address, so it is declared first and outlives it.
    ItemData rec{ItemID::Item_ID_Minescope, 1};
    TestItem item;
    item.Init(&rec, &Canvas());
    ASSERT_TRUE(Canvas().ItemManager()->OnItemButtonClick(&item));
    Cell* cell = CellAt(3, 3);
    // False means the click goes no further: the item took it, and the cell must not open as well.
    EXPECT_FALSE(Canvas().CheckCellClick(cell));
    item.takes = false;
    ASSERT_TRUE(cell->FlagCheck(ItemID::Item_ID_Check));
    EXPECT_TRUE(Canvas().CheckCellClick(cell));  // the item decides, even on a marked cell
    // Both checks reached the item, the declined one included.
    EXPECT_EQ(item.aimed, 2);
}

TEST_F(StageScreenTest, AHalfSecondHoldFlagsTheCellVibratesAndDoesNotClick) {
    StartStage();
    BeginPlay();
    OwnFlag();
    // The vibration count is shared by the whole process, so the test compares it with the value
    // before the hold instead of with zero.
    const int vibrated = engine::Handheld::VibrateCount();
    // 0.6 seconds is past the half-second limit. The flag is set by the hold, and the release that
    // follows must not count as a click.
    Hold(3, 3, 0.6);
    EXPECT_TRUE(CellAt(3, 3)->IsChecked());
    EXPECT_FALSE(CellAt(3, 3)->IsOpen());
    EXPECT_EQ(engine::Handheld::VibrateCount(), vibrated + 1);
    EXPECT_EQ(Info().ClickCount(), 0);
    // Held again: the flag goes.
    Hold(3, 3, 0.6);
    EXPECT_FALSE(CellAt(3, 3)->IsChecked());
    EXPECT_EQ(engine::Handheld::VibrateCount(), vibrated + 2);
    EXPECT_EQ(Info().ClickCount(), 0);
}

TEST_F(StageScreenTest, AShortHoldIsAClick) {
    StartStage();
    BeginPlay();
    OwnFlag();
    const int vibrated = engine::Handheld::VibrateCount();
    // 0.3 seconds stays under the limit, so even with the flag item owned the press ends as one
    // spent click without vibration.
    Hold(3, 3, 0.3);
    EXPECT_EQ(Info().ClickCount(), 1);
    EXPECT_EQ(engine::Handheld::VibrateCount(), vibrated);
}

TEST_F(StageScreenTest, WithoutTheFlagItemALongPressNeitherFlagsNorClicks) {
    StartStage();
    BeginPlay();
    const int vibrated = engine::Handheld::VibrateCount();
    // The long press is still recognised without the item: the release is not turned into a click,
    // so holding too long never costs a move.
    Hold(3, 3, 0.6);
    EXPECT_FALSE(CellAt(3, 3)->IsChecked());
    EXPECT_EQ(engine::Handheld::VibrateCount(), vibrated);
    EXPECT_EQ(Info().ClickCount(), 0);
    EXPECT_FALSE(CellAt(3, 3)->IsOpen());
}

TEST_F(StageScreenTest, ALongPressOnAnOpenCellDoesNotVibrate) {
    StartStage();
    BeginPlay();
    OwnFlag();
    // The mine is at (0, 0). This click is the one that the final count of 1 stands for; the hold
    // afterwards must add none.
    Click(1, 0);  // next to the mine: it opens with hint -1 and stays
    ASSERT_TRUE(RunUntilState(StageState::InputWait));
    ASSERT_TRUE(CellAt(1, 0)->IsOpen());
    const int vibrated = engine::Handheld::VibrateCount();
    Hold(1, 0, 0.6);
    EXPECT_EQ(engine::Handheld::VibrateCount(), vibrated);
    EXPECT_EQ(Info().ClickCount(), 1);
}

TEST_F(StageScreenTest, BannersAreCopiedOntoTheScreen) {
    StartStage();
    engine::GameObject& screen = Canvas().gameObject();
    const struct {
        const char* name;
        void (GameStageCanvas::*show)();
    } cases[] = {{"stage complete", &GameStageCanvas::ShowStageComplete},
                 {"out of moves", &GameStageCanvas::ShowFxOutOfMoves},
                 {"closing", &GameStageCanvas::ShowFxClosing}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new banner is appended as the last child, so the old child count is also its index.
        const int before = screen.childCount();
        (Canvas().*c.show)();
        ASSERT_EQ(screen.childCount(), before + 1);
        engine::GameObject* banner = screen.GetChild(before);
        EXPECT_TRUE(banner->activeInHierarchy());
        EXPECT_EQ(banner->transform().localPosition(), (engine::Vector3{0, 0, 0}));
        EXPECT_EQ(banner->transform().localScale(), engine::Vector3::One());
    }
    // No frame has run since the loop, so the three copies are still the last children in the
    // order shown. The third from the end is therefore the stage complete banner.
    auto* complete = screen.GetChild(screen.childCount() - 3)->GetComponent<AnimationEffect>();
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->Owner(), &Canvas());
    EXPECT_EQ(complete->GetEffectType(), EffectType::EffectType_GameStage_StageComplete);
}

TEST_F(StageScreenTest, TheStageCompleteBannerIsStretchedOverTheScreen) {
    StartStage();
    // Size, position and scale all differ from what the screen needs, so each of them must be set
    // on the copy for the checks to pass. The template is passed by address and has to live as
    // long as the canvas may show it.
    const engine::Template small{"SmallBanner", [](engine::GameObject& root) {
                                     root.AddComponent<engine::UiElement>()->size = {100, 50};
                                     root.transform().SetLocalPosition({30, 40, 0});
                                     root.transform().SetLocalScale({2, 2, 1});
                                 }};
    Canvas().SetBannerTemplates(&small, nullptr, nullptr);
    Canvas().ShowStageComplete();
    engine::GameObject* banner = Canvas().gameObject().FindChild("SmallBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetComponent<engine::UiElement>()->size, (engine::Vector2{720, 1280}));
    EXPECT_EQ(banner->transform().localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(banner->transform().localScale(), engine::Vector3::One());
    // A taller screen shows 160 units more at each end; the banner covers them too.
    banner->SetName("Shown");
    engine::Screen::SetSize(1080, 2400);
    Canvas().ShowStageComplete();
    engine::GameObject* tall = Canvas().gameObject().FindChild("SmallBanner");
    // The screen size is global, so it is put back before the assertion below can leave the test.
    engine::Screen::SetSize(720, 1280);
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->GetComponent<engine::UiElement>()->size, (engine::Vector2{720, 1600}));
    // Without templates nothing is shown and nothing fails.
    const int children = Canvas().gameObject().childCount();
    Canvas().ShowFxOutOfMoves();
    Canvas().ShowFxClosing();
    EXPECT_EQ(Canvas().gameObject().childCount(), children);
}

TEST_F(StageScreenTest, AClearGradeAddsItsPointsAndPopsThemAtTheBanner) {
    StartStage();
    // None and Max enclose the real grades. Both must add no points and start no pop-up.
    const struct {
        MainBoard::CellClearGrade grade;
        int points;
    } cases[] = {{MainBoard::CellClearGrade::CCG_None, 0},
                 {MainBoard::CellClearGrade::CCG_Good, 500},
                 {MainBoard::CellClearGrade::CCG_Great, 1000},
                 {MainBoard::CellClearGrade::CCG_Perfect, 2000},
                 {MainBoard::CellClearGrade::CCG_Max, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.grade));
        const int before = Info().Point();
        // Pop-ups of earlier grades may still be flying, so the test looks at the growth of the
        // list: one more when points are won, otherwise none.
        const auto effects = engine::FindObjectsOfType<ScoreAniEffect>();
        Canvas().ShowFxCellClearGrade(c.grade);
        EXPECT_EQ(Info().Point(), before + c.points);
        const auto after = engine::FindObjectsOfType<ScoreAniEffect>();
        ASSERT_EQ(after.size(), effects.size() + (c.points ? 1 : 0));
        if (c.points == 0)
            continue;
        ScoreAniEffect* fx = after.back();
        EXPECT_EQ(fx->EffectValue(), c.points);
        EXPECT_EQ(fx->Owner(), &Canvas());
        // Over the grade picture, which sits at canvas (0, 150).
        const engine::Vector2 at = engine::Camera::MainWorldToScreen(fx->transform().position());
        const engine::Vector2 banner = engine::Canvas::CanvasToScreenPoint({0, 150});
        EXPECT_NEAR(at.x, banner.x, 1e-2);
        EXPECT_NEAR(at.y, banner.y, 1e-2);
        Runner().RunFor(0.35);  // on its way to the score: the next pops at the banner again
    }
    auto* grade = engine::FindObjectOfType<PerfectTurn>();
    ASSERT_NE(grade, nullptr);
}

// The shipped table, so that the banners are checked against the words players read.
std::string ShippedTable(const char* file) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string.
    std::ifstream in(std::filesystem::path(DEEPFOLD_SOURCE_DIR) / "data" / "tables" / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The face of a banner's word, after every layer under it was checked to show the same text.
std::string WordOn(const engine::GameObject* banner, std::string_view wordPath) {
    // A null banner or a wrong path yields "<no word>", which the caller's comparison then reports
    // with the banner's name.
    const engine::GameObject* word = banner ? banner->FindChild(wordPath) : nullptr;
    if (!word)
        return "<no word>";
    // Each layer is compared with the last one. A word drawn in several layers would look doubled
    // if one of them kept an old text.
    const auto layers = word->GetComponentsInChildren<engine::Text>();
    for (const engine::Text* layer : layers)
        EXPECT_EQ(layer->text(), layers.back()->text()) << layer->gameObject().name();
    return word->FindChild("Face")->GetComponent<engine::Text>()->text();
}

TEST_F(StageScreenTest, EveryBannerSaysItsWordInThePlayersLanguage) {
    Stage s;
    s.tables = {{"LanguageTbl.csv", ShippedTable("LanguageTbl.csv")}, {"TextTbl.tsv", ShippedTable("TextTbl.tsv")}};
    StartStage(s);
    engine::GameObject& screen = Canvas().gameObject();
    // Finds banners that are copied onto the screen: the latest is the last child. The mine
    // warning is part of the scene and is found by its path instead.
    const auto newest = [&screen] { return screen.GetChild(screen.childCount() - 1); };
    // Shows the grade first, then returns the object that carries it, so the word is read from
    // what is on screen now.
    const auto grade = [this](MainBoard::CellClearGrade g) {
        Canvas().ShowFxCellClearGrade(g);
        return &engine::FindObjectOfType<PerfectTurn>()->gameObject();
    };
    using G = MainBoard::CellClearGrade;
    // The path leads to the parent of the word's layers. Stage complete has two words, so it
    // appears twice, once for each line.
    const struct {
        const char* banner;
        std::function<engine::GameObject*()> show;
        const char* word;
    } banners[] = {
        {"mine warning", [&] { Canvas().ShowMineWarning(); return UiObject("MineWarning"); }, "Word"},
        {"good", [&] { return grade(G::CCG_Good); }, "Image/Word"},
        {"great", [&] { return grade(G::CCG_Great); }, "Image/Word"},
        {"perfect", [&] { return grade(G::CCG_Perfect); }, "Image/Word"},
        {"out of moves", [&] { Canvas().ShowFxOutOfMoves(); return newest(); }, "Visual/Word"},
        {"closing", [&] { Canvas().ShowFxClosing(); return newest(); }, "Visual/Word"},
        {"stage complete, first line", [&] { Canvas().ShowStageComplete(); return newest(); }, "Visual/Top"},
        {"stage complete", [&] { Canvas().ShowStageComplete(); return newest(); }, "Visual/Word"},
    };
    // words[b] belongs to banners[b]. A new banner needs a word in every language here, at the
    // same position, or the index runs past the end of the list.
    const struct {
        int language;
        std::vector<std::string> words;  // in the order of the banners
    } languages[] = {
        {1, {"MINE!", "GOOD!", "GREAT!", "PERFECT!", "OUT OF MOVES", "FINISH!", "STAGE", "COMPLETE"}},
        {4, {"地雷！", "グッド！", "グレート！", "パーフェクト！", "手数切れ！", "フィニッシュ！", "ステージ", "クリア"}},
        {8, {"MINE!", "GUT!", "SUPER!", "PERFEKT!", "KEINE ZÜGE MEHR", "FERTIG!", "LEVEL", "GESCHAFFT"}},
        {10, {"МИНА!", "ХОРОШО!", "ОТЛИЧНО!", "ИДЕАЛЬНО!", "ХОДЫ КОНЧИЛИСЬ!", "ФИНИШ!", "УРОВЕНЬ", "ПРОЙДЕН"}},
    };
    // Chosen as the player does, in the stage's language window.
    auto* language = engine::FindObjectOfType<LanguageSelectWindow>(true);
    ASSERT_NE(language, nullptr);
    for (const auto& l : languages) {
        // The language changes while banners from the previous round may remain, and the new ones
        // must still come up in the chosen language.
        language->OnLanguageToggleButtonClick(l.language);
        for (std::size_t b = 0; b < std::size(banners); ++b) {
            SCOPED_TRACE(testing::Message() << banners[b].banner << " in language " << l.language);
            engine::GameObject* banner = banners[b].show();
            Runner().StepFrame();  // the frame that shows it
            EXPECT_EQ(WordOn(banner, banners[b].word), l.words[b]);
        }
    }
}

TEST_F(StageScreenTest, TheMineWarningsWordFadesWithItsBandAndFollowsALanguageChosenWhileItShows) {
    Stage s;
    s.tables = {{"LanguageTbl.csv", ShippedTable("LanguageTbl.csv")}, {"TextTbl.tsv", ShippedTable("TextTbl.tsv")}};
    StartStage(s);
    engine::GameObject* warning = UiObject("MineWarning");
    ASSERT_NE(warning, nullptr);
    // Band and word layers are fetched once and kept: the warning is one lasting object, so the
    // same components are watched from hidden through shown to hidden again.
    const auto* band = warning->GetComponent<engine::Image>();
    const auto* face = warning->FindChild("Word/Face")->GetComponent<engine::Text>();
    const auto* shadow = warning->FindChild("Word/Shadow")->GetComponent<engine::Text>();
    EXPECT_EQ(face->color().a, 0) << "hidden until played";
    Canvas().ShowMineWarning();
    Runner().RunFor(0.3);
    // The band must be clearly visible at this moment; otherwise equal alphas would also hold for
    // a word that never appeared.
    ASSERT_GT(band->color().a, 0.5f);
    EXPECT_FLOAT_EQ(face->color().a, band->color().a);
    // The shadow keeps a lower alpha than the face, so it fades along without becoming as strong.
    EXPECT_LT(shadow->color().a, face->color().a);
    // Korean, chosen in the stage's language window while the band shows.
    auto* language = engine::FindObjectOfType<LanguageSelectWindow>(true);
    ASSERT_NE(language, nullptr);
    // No frame is run between the choice and the check, so the visible word has to change within
    // this call.
    language->OnLanguageToggleButtonClick(2);
    for (const auto* layer : warning->FindChild("Word")->GetComponentsInChildren<engine::Text>())
        EXPECT_EQ(layer->text(), "지뢰!") << layer->gameObject().name();
    // Three seconds outlast the animation. The language change must not have left the word visible
    // after its band is gone.
    Runner().RunFor(3);
    EXPECT_EQ(band->color().a, 0);
    EXPECT_EQ(face->color().a, 0);
}

TEST_F(StageScreenTest, OnlyTheScoreUpAndScoreAddReportsAreActedOn) {
    StartStage();
    ScoreManager* score = Canvas().Score();
    // Reports of other effects come through the same call. Even with a value of 5 they must
    // neither add to the score display nor queue a state.
    Canvas().OnDestroyEffectObject(EffectType::EffectType_ClickCount_Dec, 5);
    Canvas().OnDestroyEffectObject(EffectType::EffectType_GameStage_MineWarning, 0);
    EXPECT_EQ(score->ChangeValue(), 0);
    EXPECT_EQ(Board().StateManager().Next(), StageState::None);
    // The reported value is what the display still has to count up, here 70.
    Canvas().OnDestroyEffectObject(EffectType::EffectType_Cell_ScoreAdd, 70);
    EXPECT_EQ(score->ChangeValue(), 70);
    // No frame runs, so ResultCalc is seen as the queued state and not yet as the current one.
    Canvas().OnDestroyEffectObject(EffectType::EffectType_GameStage_ScoreUp, 0);
    EXPECT_EQ(Board().StateManager().Next(), StageState::ResultCalc);
}

TEST_F(StageScreenTest, PointsWonTogetherPopUpOneAboveTheOtherFlyIntoTheScoreAndAreCountedThere) {
    StartStage();
    BeginPlay();
    GameStageEffectManager* fx = Canvas().EffectMng();
    // The first two are won 0.1 apart and would cover each other, so the second is raised by more
    // than 0.4. The third is 2 units away and keeps its own height of -1.
    ScoreAniEffect* gem = fx->ShowFxScoreAdd(0.5f, -1, 0, 50);
    ScoreAniEffect* cleared = fx->ShowFxScoreAdd(0.6f, -1, 0, 2);
    ScoreAniEffect* apart = fx->ShowFxScoreAdd(2.5f, -1, 0, 2);
    ASSERT_TRUE(gem && cleared && apart);
    EXPECT_GT(cleared->transform().position().y, gem->transform().position().y + 0.4f) << "stacked, not overlapping";
    EXPECT_FLOAT_EQ(apart->transform().position().y, -1) << "a pop-up elsewhere stays where it was won";

    // At the end of its flight each stands on the score, and only then the display counts it.
    const engine::Vector3 score = Canvas().GetPositionUiObject("Score");
    // Runs exactly to the end of the flight. The effects still exist at this point, which allows
    // their positions to be checked, and their points are not yet counted.
    Runner().RunFor(ScoreAddEffectTemplate::kPopSeconds + ScoreAddEffectTemplate::kFlightSeconds);
    EXPECT_TRUE(fx->ScoreInFlight());
    EXPECT_EQ(Canvas().Score()->ChangeValue(), 0);
    for (ScoreAniEffect* e : {gem, cleared, apart}) {
        EXPECT_NEAR(e->transform().position().x, score.x, 1e-3);
        EXPECT_NEAR(e->transform().position().y, score.y, 1e-3);
    }
    // The final score waits for points still on their way.
    Canvas().ShowFxFinalScore();
    // The request is remembered as pending instead of starting the animation, because points are
    // still in flight.
    EXPECT_TRUE(Canvas().Score()->ReadyScoreUpAni());
    // A little longer lets the effects finish and report, after which nothing is in flight.
    Runner().RunFor(0.1);
    EXPECT_FALSE(fx->ScoreInFlight());
}

TEST_F(StageScreenTest, TheFinalScoreWaitsForTheCountThenEndsTheStage) {
    StartStage();
    BeginPlay();
    // Two steps are needed: the record holds the points, and the effect's report makes the display
    // count towards them.
    Info().AddPoint(300);
    Canvas().OnDestroyEffectObject(EffectType::EffectType_Cell_ScoreAdd, 300);
    // The count must be running before the final score is asked for, or there would be nothing to
    // wait for.
    ASSERT_TRUE(Runner().RunUntil([&] { return Canvas().Score()->ScoreCounting(); }, 0.2));
    Canvas().ShowFxFinalScore();
    EXPECT_TRUE(Canvas().Score()->ReadyScoreUpAni());
    ASSERT_TRUE(Runner().RunUntil([&] { return !Canvas().Score()->ScoreCounting(); }, 2));
    // The pending request is released when the count ends. The board is still in InputWait, since
    // the result is asked for at the end of the score-up animation and not at its start.
    EXPECT_FALSE(Canvas().Score()->ReadyScoreUpAni());
    EXPECT_EQ(TextAt("Score"), "300");
    EXPECT_EQ(Board().State(), StageState::InputWait);
    // The end of the score-up animation asks for the result, and the result scene follows.
    engine::WeakRef<engine::GameObject> stage(&Board().gameObject());
    ASSERT_TRUE(Runner().RunUntil([] { return engine::GameObject::Find("ResultScene") != nullptr; }, 5));
    EXPECT_FALSE(stage);
    EXPECT_TRUE(Manager().CurPlayerRec().has_value());
}

TEST_F(StageScreenTest, PositionsConvertBetweenTheBoardTheInterfaceAndTheScreen) {
    StartStage();
    GameStageCanvas& c = Canvas();
    // Through the camera that frames the board: a slot's centre goes to the pixel where the slot is
    // drawn, and back.
    const engine::Vector3 slot{Board().GetXPosition(1), Board().GetYPosition(2), 3};
    const engine::Vector3 ui = c.ConvGameWorldPosToUIPos(slot);
    EXPECT_EQ(ui.z, 3);
    const engine::Vector2 drawn = engine::Camera::MainWorldToScreen(slot);
    const engine::Vector2 shown = engine::Canvas::CanvasToScreenPoint({ui.x, ui.y});
    EXPECT_NEAR(shown.x, drawn.x, 1e-3);
    EXPECT_NEAR(shown.y, drawn.y, 1e-3);
    const engine::Vector3 back = c.ConvUIPosToGameWorldPos(ui);
    EXPECT_NEAR(back.x, slot.x, 1e-5);
    EXPECT_NEAR(back.y, slot.y, 1e-5);
    EXPECT_EQ(back.z, 3);
    const engine::Vector2 px = engine::Camera::MainPixelSize();
    EXPECT_FLOAT_EQ(c.ScreenRatio().x, 720 / px.x);
    // The pixel centre maps to the canvas origin, and pixel (0, 0) to (-360, -640), half of 720 by
    // 1280. The z passes through here too.
    const engine::Vector3 centre = c.ConvScreenPosToUIPos({px.x / 2, px.y / 2, 7});
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    EXPECT_EQ(centre.z, 7);
    const engine::Vector3 corner = c.ConvScreenPosToUIPos({0, 0, 0});
    EXPECT_FLOAT_EQ(corner.x, -360);
    EXPECT_FLOAT_EQ(corner.y, -640);
    // The tally's flying effects start from these three.
    for (const char* name : {"ClickCount", "GemCount", "MineCount"}) {
        SCOPED_TRACE(name);
        // An effect started there in the world shows over the object.
        const engine::Vector3 object = UiObject(name)->transform().position();
        // The result is a world position, not a canvas one, so the two sides are projected to the
        // screen in different ways before they are compared.
        const engine::Vector3 at = c.GetPositionUiObject(name);
        const engine::Vector2 there = engine::Camera::MainWorldToScreen(at);
        const engine::Vector2 over = engine::Canvas::CanvasToScreenPoint({object.x, object.y});
        EXPECT_NEAR(there.x, over.x, 1e-2);
        EXPECT_NEAR(there.y, over.y, 1e-2);
        // An unknown name gives the zero vector, as the last check shows, so this rules out that
        // the object was simply not found.
        EXPECT_NE(at, (engine::Vector3{0, 0, 0}));
    }
    EXPECT_EQ(c.GetPositionUiObject("NoSuchObject"), (engine::Vector3{0, 0, 0}));
}

TEST_F(StageScreenTest, TheBackButtonPausesAndExitGivesTheStageUp) {
    StartStage();
    BeginPlay();
    Canvas().OnBackButtonPress();
    ASSERT_TRUE(Canvas().Pause()->IsActive());
    // A frame runs between opening the window and pressing its button.
    Runner().StepFrame();
    Press(ScreenOf(StageSceneBuilder::kResumeButtonPath));
    EXPECT_FALSE(Canvas().Pause()->IsActive());
    // Pausing again after a resume also shows that the window can be reopened.
    Canvas().OnBackButtonPress();
    Runner().StepFrame();
    // The exit gives up at once: the result is stored and the result scene replaces the stage.
    engine::WeakRef<engine::GameObject> stage(&Board().gameObject());
    Press(ScreenOf(StageSceneBuilder::kExitButtonPath));
    ASSERT_TRUE(Runner().RunUntil([] { return engine::GameObject::Find("ResultScene") != nullptr; }, 2));
    EXPECT_FALSE(stage);
    // The record is optional and is checked before it is read. Its success_ must be false, which
    // tells giving up from completing the stage.
    ASSERT_TRUE(Manager().CurPlayerRec().has_value());
    EXPECT_FALSE(Manager().CurPlayerRec()->success_);
}

TEST_F(StageScreenTest, TheMineWarningBannerStaysForTheNextWarning) {
    StartStage();
    BeginPlay();
    engine::GameObject* warning = UiObject("MineWarning");
    ASSERT_NE(warning, nullptr);
    // A raw pointer could not tell whether the object was destroyed after the animation, so this
    // reference is checked before the pointer is used again.
    engine::WeakRef<engine::GameObject> alive(warning);
    Canvas().ShowMineWarning();
    Runner().RunFor(3);
    ASSERT_TRUE(alive);
    Canvas().ShowMineWarning();
    // The second call must start the same animator anew after the first run has ended.
    EXPECT_TRUE(warning->GetComponent<engine::Animator>()->IsPlaying());
    // Its reports change nothing.
    EXPECT_EQ(Board().State(), StageState::InputWait);
    EXPECT_EQ(Board().StateManager().Next(), StageState::None);
}

}  // namespace

namespace {

// The game manager routes the logger to the debug log once it wakes, so the lines are read there.
class MonsterRecordTest : public stagetest::StageScreenFixture {
protected:
    // Counts lines, not occurrences: a line that contains the text twice adds one.
    int Logged(std::string_view part) const {
        int n = 0;
        for (const auto& l : log_->Lines())
            n += l.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    void SetUp() override {
        StageScreenFixture::SetUp();
        // The capture is held in an optional so that it can be created after the base SetUp has
        // started the engine.
        log_.emplace();  // on the game's engine
    }
    void TearDown() override {
        // Reverse order of SetUp: the capture ends while the engine it belongs to is still
        // running.
        log_.reset();
        StageScreenFixture::TearDown();
    }
    std::optional<engine::DebugLogCapture> log_;
};

TEST_F(MonsterRecordTest, AStageWithMonstersPlacesThoseDueAtTheStartWhileItIsBuilt) {
    Stage s;
    // The two tables describe blocker 1 and place it on stage 1. The entry must give two monsters
    // by the time StartStage returns, without any turn played.
    s.tables = {{"BlockerTbl.csv", "ID,Life,MoveDistance,MoveTurn\n1,1,0,0\n"},
                {"StageBlockerTbl.csv", "Stage,BlockerID00,Count00,Delay00\n1,1,2:-1,0:0\n"}};
    StartStage(s);
    EXPECT_EQ(Logged("[Info] BlockerManager spawn id 1 at "), 2);
    BlockerManager* blockers = Board().Blockers();
    ASSERT_NE(blockers, nullptr);
    ASSERT_EQ(blockers->ActiveBlockers().size(), 2u);
    // The monster's own cell and the board's lookup have to agree on where it stands.
    for (const MonsterBlocker* m : blockers->ActiveBlockers())
        EXPECT_TRUE(Board().IsExistBlocker(m->cellHolder()->X(), m->cellHolder()->Y()));
}

TEST_F(MonsterRecordTest, AStageWithoutARecordHasNoMonstersAndNoLine) {
    StartStage();
    EXPECT_EQ(Logged("BlockerManager"), 0);
    // The manager exists even on a stage without monsters; its list is just empty, so callers can
    // ask it without a special case.
    EXPECT_TRUE(Board().Blockers()->ActiveBlockers().empty());
}

}  // namespace
