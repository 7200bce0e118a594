// The result screen as the stage opens it: what an attempt changes (quests, analytics, level,
// rewards, record), once, what the screen shows, and where its buttons lead through the fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/fx/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/DetailResultWindow.h"
#include "game/GameManager.h"
#include "game/ResultCanvas.h"
#include "game/ResultWindow.h"
#include "game/RewardIcon.h"
#include "scenes/ResultSceneBuilder.h"
#include "scenes/SceneRegistry.h"
#include "scenes/SpriteNames.h"
#include "tables/UiTranslator.h"
#include "tests/scenes/SceneFixture.h"
#include "util/UtilityFunctions.h"

namespace {

using engine::GameObject;

// Three stages over the shipped tables; the last pays a utility (which the result cannot grant)
// and gold.
constexpr const char* kLevels =
    "Stage,X,Y,YMax,Gem,GemMax,GemPct,Mine,MineMax,MinePct,MineDamage,BadCheck,Click,Score,Star1,Star2,Star3,"
    "RewardId,DropItemId,StartOpen,RecommendWaitSec\n"
    "1,5,5,9,4,6,0,0,2,0,1,1,20,0,300,1200,2200,1,1,0,5\n"
    "2,5,5,9,4,6,0,0,2,0,1,1,20,0,300,1200,2200,77,1,0,5\n"
    "3,5,5,9,4,6,0,0,2,0,1,1,20,0,300,1200,2200,99,1,0,5\n";
// An id the shipped table does not use, so that this row is the one found.
constexpr const char* kExtraReward = "99,utility,clickcount,5,money,gold,10,,,\n";

// Shipped reward 1: 20 gold, one mine scope, 60 gold.
constexpr int kStage1Gold0 = 20;
// Paid for the third star. A first clear with three stars therefore brings 20 + 60 = 80 gold and
// the scope.
constexpr int kStage1Gold2 = 60;

// Builds a record in which stage, stars, score and outcome vary; the other numbers are fixed, and
// the detail panel test expects to read them back.
StageResultInfo Attempt(int stage, int stars, int score, bool success) {
    StageResultInfo r;
    r.stage_ = stage;
    r.starCount_ = static_cast<std::uint8_t>(stars);
    r.score_ = score;
    r.success_ = success;
    r.clickCount_ = 17;
    r.findGem_ = 4;
    r.findMine_ = 2;
    r.explodeMine_ = 1;
    // In milliseconds: 83456 is one minute (60000) plus 23456, shown as 1:23.456.
    r.elapsTick_ = 83456;
    return r;
}

// Starts a new game for each test and gives it the way into the result and back. A test that shows
// several results must return to the map between them, or EnterResult() could find the canvas of
// the previous attempt, which already counts as applied.
class ResultSceneTest : public ::testing::Test {
protected:
    // The tables are written by the callback handed to StartScenes(), since the game has to load
    // them as it starts. A fatal failure in there ends SetUp() as well, before gm_ is used.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(game_.StartScenes(kSeed, [](const std::filesystem::path& tables) {
            // The level table is replaced whole, so that the game has exactly the three stages
            // above.
            std::ofstream(tables / "LevelTbl.csv", std::ios::binary | std::ios::trunc) << kLevels;
            // The reward table is extended instead, because stage 1 pays the shipped reward 1. The
            // new row begins where the file ends, so the shipped file has to end with a line
            // break.
            std::ofstream(tables / "RewardTbl.csv", std::ios::binary | std::ios::app) << kExtraReward;
        }));
        gm_ = GameManager::Instance();
        // Confirms that the short level table was the one loaded; the case of the last stage
        // depends on 3 being the last.
        ASSERT_EQ(gm_->LastStageNumber(), 3);
    }

    void TearDown() override { game_.Stop(); }

    static bool InScene(SceneState s) { return HeadlessGame::InScene(s); }

    // Into the result as the stage ends: the record in CurPlayerRec, then the scene; the first frame
    // after the result's start.
    ResultCanvas* EnterResult(const StageResultInfo& rec) {
        // The record has to be in place before the scene changes, since the result screen applies
        // it as it starts.
        gm_->SetCurPlayerRec(rec);
        gm_->ChangeScene(gm_->CurrentScene(), SceneState::SS_Result);
        ResultCanvas* canvas = nullptr;
        // Waits for Applied() and not just for the canvas to exist, so that callers can check
        // gold, level and record right away.
        const bool started = game_.Runner().RunUntil(
            [&] {
                canvas = engine::FindObjectOfType<ResultCanvas>();
                return canvas && canvas->Applied();
            },
            5);
        // ASSERT cannot be used in a function that returns a value, so a timeout is recorded here
        // and the caller stops on the null pointer.
        EXPECT_TRUE(started);
        return started ? canvas : nullptr;
    }

    void BackToMap() {
        gm_->ChangeScene(SceneState::SS_Result, SceneState::SS_StageMap);
        ASSERT_TRUE(game_.Runner().RunUntil([] { return InScene(SceneState::SS_StageMap); }, 5));
    }

    // The path is relative to the canvas, and hidden parts are found too: the tests use it on the
    // closed detail panel and on the fade. A missing part fails the test with its path.
    static GameObject* Part(ResultCanvas* canvas, std::string_view path) {
        GameObject* go = canvas->gameObject().FindChild(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    // A missing part gives an empty string, so the caller's comparison fails instead of the test
    // crashing.
    static std::string TextOf(ResultCanvas* canvas, std::string_view path) {
        GameObject* go = Part(canvas, path);
        return go ? go->GetComponent<engine::Text>()->text() : std::string();
    }
    static engine::Button* ButtonOf(ResultCanvas* canvas, std::string_view name) {
        GameObject* go = Part(canvas, std::string("ResultWindow/") + std::string(name));
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
    // A real tap at the element's place, so whatever covers it takes the tap instead.
    static void Tap(GameObject* go) {
        // Ends just this helper; the calling test goes on.
        ASSERT_NE(go, nullptr);
        const engine::Vector2 at =
            engine::Canvas::CanvasToScreenPoint(go->GetComponent<engine::UiElement>()->canvasPosition());
        // Down and up are sent with no frame between or after them, so the caller has to step
        // frames before it looks for the effect.
        engine::EventSystem::Current()->PointerDown(at);
        engine::EventSystem::Current()->PointerUp(at);
    }

    // A player who has no entry for the item holds none, hence the 0 at the end.
    int MineScopes() const {
        for (const ItemData& d : gm_->PlayerItemList())
            if (d.itemId_ == ItemID::Item_ID_Minescope)
                return d.count_;
        return 0;
    }
    // Keeps the two events of the result screen, in the order they were sent, so that other
    // analytics traffic cannot upset the exact comparisons.
    std::vector<engine::Analytics::Event> EngineEvents() const {
        std::vector<engine::Analytics::Event> out;
        for (const auto& e : engine::Analytics::Recording()->Events())
            if (e.channel == "engine" && (e.name == "StageStar" || e.name == "StageResult"))
                out.push_back(e);
        return out;
    }

    HeadlessGame game_;
    GameManager* gm_ = nullptr;
};

// Runs the cases through one game. What accumulates, such as gold, scopes and quest score, is
// compared as a difference, while record and level are set anew for each case.
TEST_F(ResultSceneTest, AnAttemptChangesLevelRewardsAndRecordAsItsOutcomeSays) {
    struct Case {
        const char* name;
        // The record the player already has for the stage; empty means it was never cleared.
        std::optional<StageSimpleInfo> stored;
        int levelBefore;
        StageResultInfo rec;
        bool banner;  // success banner
        int levelAfter;
        int goldPaid;
        int scopesPaid;
        std::optional<StageSimpleInfo> recordAfter;
        // Needs more than a success: the last stage has no next one to go to.
        bool nextClickable;
    };
    // The level rises when the cleared stage is the player's current one: stage 1 at level 1 gives
    // 2, but at level 2 it stays 2, and on stage 3 of 3 it stays 3. The score alone decides
    // whether a record is replaced: 2500 beats 2000 and takes the single star with it, while 1500
    // leaves the old three stars. With three stars stored, one star pays nothing.
    const Case cases[] = {
        {"failure", std::nullopt, 1, Attempt(1, 0, 150, false), false, 1, 0, 0, std::nullopt, false},
        {"first clear, one star", std::nullopt, 1, Attempt(1, 1, 700, true), true, 2, kStage1Gold0, 0,
         StageSimpleInfo{1, 1, 700}, true},
        {"success on the last stage", std::nullopt, 3, Attempt(3, 3, 5000, true), true, 3, 10, 0,
         StageSimpleInfo{3, 3, 5000}, false},
        {"fewer stars, higher score", StageSimpleInfo{1, 3, 2000}, 2, Attempt(1, 1, 2500, true), true, 2, 0, 0,
         StageSimpleInfo{1, 1, 2500}, true},
        {"fewer stars, lower score", StageSimpleInfo{1, 3, 2000}, 2, Attempt(1, 1, 1500, true), true, 2, 0, 0,
         StageSimpleInfo{1, 3, 2000}, true},
        {"a stage without a reward row", std::nullopt, 2, Attempt(2, 2, 1300, true), true, 3, 0, 0,
         StageSimpleInfo{2, 2, 1300}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a record left by an earlier case would count its stars as already paid and
        // change what the next one earns.
        gm_->PlayerRecordList().clear();
        if (c.stored)
            gm_->PlayerRecordList().push_back(*c.stored);
        gm_->Player().SetLevel(c.levelBefore);
        ASSERT_EQ(gm_->Player().Level(), c.levelBefore);
        // Taken before the result opens, because the rewards are paid as it starts.
        const int gold = gm_->Player().Gold();
        const int scopes = MineScopes();
        const int questScore = gm_->QuestMng().Accumulate().score_;

        ResultCanvas* canvas = EnterResult(c.rec);
        ASSERT_NE(canvas, nullptr);
        // A failure shows its score at once; a success is still counting.
        EXPECT_EQ(TextOf(canvas, "ResultWindow/Score") == std::to_string(c.rec.score_), !c.rec.success_);
        // Long enough for the counting score to reach its end, so the checks below see the final
        // text.
        game_.Runner().RunFor(4);

        EXPECT_EQ(TextOf(canvas, "ResultWindow/StageText"), "STAGE " + std::to_string(c.rec.stage_));
        const auto* banner = Part(canvas, "ResultWindow/Banner")->GetComponent<engine::Image>();
        ASSERT_NE(banner->sprite(), nullptr);
        EXPECT_EQ(banner->sprite()->name, c.banner ? SpriteNames::kResultSuccess : SpriteNames::kResultFailure);
        // The plaque's word is text, in the player's language.
        EXPECT_EQ(TextOf(canvas, "ResultWindow/Banner/Word/Face"), c.banner ? "SUCCESS!" : "FAILED");
        EXPECT_EQ(TextOf(canvas, "ResultWindow/Score"), UtilityFunctions::ConvIntToCommaFormatNumber(c.rec.score_));
        EXPECT_EQ(gm_->Player().Level(), c.levelAfter);
        EXPECT_EQ(gm_->Player().Gold() - gold, c.goldPaid);
        EXPECT_EQ(MineScopes() - scopes, c.scopesPaid);
        const StageSimpleInfo* rec = gm_->GetStageResult(c.rec.stage_);
        // Both sides may be empty: a failed first attempt must leave no record at all.
        ASSERT_EQ(rec != nullptr, c.recordAfter.has_value());
        if (rec) {
            EXPECT_EQ(rec->starCount_, c.recordAfter->starCount_);
            EXPECT_EQ(rec->score_, c.recordAfter->score_);
        }
        EXPECT_EQ(ButtonOf(canvas, ResultSceneBuilder::kNextButtonName)->interactable, c.nextClickable);
        EXPECT_TRUE(Part(canvas, "ResultWindow/Score/InfoButton")->activeSelf());
        // Success or not, the quests count the attempt.
        EXPECT_EQ(gm_->QuestMng().Accumulate().score_ - questScore, c.rec.score_);
        // The next case enters from the map again and so gets a new canvas.
        BackToMap();
    }
}

// The steps build on each other: the record is not cleared between them, so each attempt is paid
// against the stars of those before it.
TEST_F(ResultSceneTest, EachNewStarPaysItsRewardOnceAndTheIconsComeOneAfterAnother) {
    struct Step {
        int stars;
        int score;
        int goldPaid;
        int scopesPaid;
        std::vector<RewardData> icons;
    };
    const RewardData gold0{GoodsType::GT_Money, 1, kStage1Gold0};
    const RewardData scope{GoodsType::GT_Item, static_cast<int>(ItemID::Item_ID_Minescope), 1};
    const RewardData gold2{GoodsType::GT_Money, 1, kStage1Gold2};
    // One star pays the first 20 gold. Three stars then pay what is new, the scope for the second
    // and 60 gold for the third. Three stars again pay nothing, although the score rises from 2500
    // to 2600.
    const Step steps[] = {
        {1, 500, kStage1Gold0, 0, {gold0}},
        {3, 2500, kStage1Gold2, 1, {scope, gold2}},
        {3, 2600, 0, 0, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.stars << " stars, score " << s.score);
        const int gold = gm_->Player().Gold();
        const int scopes = MineScopes();
        ResultCanvas* canvas = EnterResult(Attempt(1, s.stars, s.score, true));
        ASSERT_NE(canvas, nullptr);
        auto* window = Part(canvas, "ResultWindow")->GetComponent<ResultWindow>();
        // Paid at the start; the icons follow one per 0.4 s.
        EXPECT_EQ(gm_->Player().Gold() - gold, s.goldPaid);
        EXPECT_EQ(MineScopes() - scopes, s.scopesPaid);
        // The first icon is there at once. Gold and scopes were already paid in full above, so the
        // icons are display and do not carry the payment.
        EXPECT_EQ(window->RewardIcons().size(), s.icons.empty() ? 0u : 1u);
        // Still short of the 0.4 s step, so a second icon must not have come yet.
        game_.Runner().RunFor(0.2);
        EXPECT_EQ(window->RewardIcons().size(), s.icons.empty() ? 0u : 1u);
        game_.Runner().RunFor(1.5);
        // Fatal, since the loop below indexes the icons by the expected count.
        ASSERT_EQ(window->RewardIcons().size(), s.icons.size());
        for (std::size_t i = 0; i < s.icons.size(); ++i) {
            const RewardIcon* icon = window->RewardIcons()[i];
            EXPECT_EQ(icon->Goods(), s.icons[i].goodsType_);
            EXPECT_EQ(icon->IdValue(), s.icons[i].idValue_);
            EXPECT_EQ(icon->Count(), s.icons[i].count_);
            EXPECT_EQ(icon->CountText()->text(), std::to_string(s.icons[i].count_));
            EXPECT_EQ(icon->transform().localPosition().y, window->iconPosY_);
        }
        // Two icons and their gap take 120 + 20 + 120 = 260, from -130 to 130, which puts the
        // centres at -70 and 70.
        if (s.icons.size() == 2) {
            // A centred row: 120 wide icons 20 apart.
            EXPECT_FLOAT_EQ(window->RewardIcons()[0]->transform().localPosition().x, -70);
            EXPECT_FLOAT_EQ(window->RewardIcons()[1]->transform().localPosition().x, 70);
            ASSERT_NE(window->RewardIcons()[1]->Icon()->sprite(), nullptr);
            EXPECT_EQ(window->RewardIcons()[1]->Icon()->sprite()->name, SpriteNames::DropMoneyIcons()[1]);
        }
        BackToMap();
    }
}

// Stage 3 pays reward 99: the utility for the first star and 10 gold for the second. Two stars
// earn both, but only the gold may arrive.
TEST_F(ResultSceneTest, TheUtilityRewardTheManagerCannotGrantIsNeitherShownNorCounted) {
    gm_->Player().SetLevel(3);
    const int gold = gm_->Player().Gold();
    ResultCanvas* canvas = EnterResult(Attempt(3, 2, 1300, true));
    ASSERT_NE(canvas, nullptr);
    // Time for two icons at 0.4 s apart, so a utility icon that came late would be seen as well.
    game_.Runner().RunFor(2);
    auto* window = Part(canvas, "ResultWindow")->GetComponent<ResultWindow>();
    // One icon, and it is the gold: the skipped utility leaves no empty place in front of it.
    ASSERT_EQ(window->RewardIcons().size(), 1u);
    EXPECT_EQ(window->RewardIcons()[0]->Goods(), GoodsType::GT_Money);
    EXPECT_EQ(gm_->Player().Gold() - gold, 10);
}

// The count takes 30 steps of a whole-number amount: 3000 / 30 adds 100 each time, while 20 / 30
// rounds down to 0, so a small score stands still until the end sets the exact value.
TEST_F(ResultSceneTest, TheScoreCountsUpWithSeparatorsAndASmallScoreWaitsAtZeroThenJumps) {
    ResultCanvas* canvas = EnterResult(Attempt(1, 3, 3000, true));
    ASSERT_NE(canvas, nullptr);
    GameObject* fx = Part(canvas, "ResultWindow/Score/ScoreFx");
    EXPECT_FALSE(fx->activeSelf());
    // Somewhere inside the count. The exact number depends on frame timing, so the test asks only
    // that it is neither the start nor the end.
    game_.Runner().RunFor(0.5);
    const std::string midway = TextOf(canvas, "ResultWindow/Score");
    EXPECT_NE(midway, "0");
    EXPECT_NE(midway, "3,000");
    // 1.2 s in all, by which time the count is over.
    game_.Runner().RunFor(0.7);
    EXPECT_EQ(TextOf(canvas, "ResultWindow/Score"), "3,000");
    EXPECT_TRUE(fx->activeSelf()) << "the effect copy plays once the count is done";
    EXPECT_EQ(fx->GetComponent<engine::Text>()->text(), "3,000");
    BackToMap();

    canvas = EnterResult(Attempt(1, 1, 20, true));  // 20 / 30 steps: each step adds 0
    ASSERT_NE(canvas, nullptr);
    // Samples the text five times over 0.75 s, to show that it stays at 0 all along and does not
    // creep up.
    for (int i = 0; i < 5; ++i) {
        game_.Runner().RunFor(0.15);
        EXPECT_EQ(TextOf(canvas, "ResultWindow/Score"), "0");
    }
    // Past the end of the count at about 1.25 s, where the remaining 20 appears in one go.
    game_.Runner().RunFor(0.5);
    EXPECT_EQ(TextOf(canvas, "ResultWindow/Score"), "20");
}

TEST_F(ResultSceneTest, ATapDuringTheCountShowsTheWholeScoreAtOnce) {
    ResultCanvas* canvas = EnterResult(Attempt(1, 3, 3000, true));
    ASSERT_NE(canvas, nullptr);
    game_.Runner().RunFor(0.2);
    // Makes sure the count is still running; otherwise the tap would prove nothing.
    ASSERT_NE(TextOf(canvas, "ResultWindow/Score"), "3,000");
    // The press alone must end the count, since the release is sent only after the checks. It
    // lands in a corner, away from the buttons.
    engine::EventSystem::Current()->PointerDown({1, 1});
    game_.Runner().StepFrame();
    EXPECT_EQ(TextOf(canvas, "ResultWindow/Score"), "3,000");
    EXPECT_TRUE(Part(canvas, "ResultWindow/Score/ScoreFx")->activeSelf());
    engine::EventSystem::Current()->PointerUp({1, 1});
}

// Follows one success and one failure: both report two events, and the failed one is then read
// back on the detail panel.
TEST_F(ResultSceneTest, TwoEventsReportTheAttemptAndTheDetailPanelShowsIt) {
    // Drops what was recorded while the game started up.
    engine::Analytics::Recording()->Clear();
    ResultCanvas* canvas = EnterResult(Attempt(1, 2, 1500, true));
    ASSERT_NE(canvas, nullptr);
    using P = engine::Analytics::Params;
    // Order matters here, for the events and for their parameters. The numbers are spelled as
    // std::int64_t because a parameter's value is compared together with its type.
    const std::vector<engine::Analytics::Event> want = {
        {"engine", "StageStar", P{{"stage", std::int64_t{1}}, {"star", std::int64_t{2}}}},
        {"engine", "StageResult",
         P{{"stage", std::int64_t{1}}, {"score", std::int64_t{1500}}, {"click", std::int64_t{17}},
           {"success", std::int64_t{1}}}},
    };
    EXPECT_EQ(EngineEvents(), want);
    BackToMap();

    engine::Analytics::Recording()->Clear();
    canvas = EnterResult(Attempt(2, 0, 40, false));
    ASSERT_NE(canvas, nullptr);
    const auto failed = EngineEvents();
    ASSERT_EQ(failed.size(), 2u);
    // A failure is reported like a success, with 0 in the last parameter.
    EXPECT_EQ(failed[1].params.back(), (std::pair<std::string, engine::Analytics::Value>{"success", std::int64_t{0}}));

    GameObject* detail = Part(canvas, "DetailResultWindow");
    EXPECT_FALSE(detail->activeSelf());
    game_.Runner().RunFor(0.5);  // past the fade-in
    Tap(Part(canvas, "ResultWindow/Score/InfoButton"));
    game_.Runner().StepFrame();
    ASSERT_TRUE(detail->activeSelf());
    // From here on the values are the fixed ones of Attempt(): 17 taps, 83456 ms, 4 gems, 2 mines,
    // 1 explosion.
    EXPECT_EQ(TextOf(canvas, "DetailResultWindow/Body/Taps/Value"), "17");
    EXPECT_EQ(TextOf(canvas, "DetailResultWindow/Body/Time/Value"), "1:23.456");
    EXPECT_EQ(TextOf(canvas, "DetailResultWindow/Body/Gems/Value"), "4");
    EXPECT_EQ(TextOf(canvas, "DetailResultWindow/Body/Mines/Value"), "2");
    EXPECT_EQ(TextOf(canvas, "DetailResultWindow/Body/Explosions/Value"), "1");
    Tap(detail);  // a tap anywhere closes it
    game_.Runner().StepFrame();
    EXPECT_FALSE(detail->activeSelf());
}

// Guards against paying twice: showing the canvas again must not apply the record a second time.
TEST_F(ResultSceneTest, TheResultIsAppliedOnceHoweverLongTheScreenStays) {
    engine::Analytics::Recording()->Clear();
    const int gold = gm_->Player().Gold();
    ResultCanvas* canvas = EnterResult(Attempt(1, 3, 2500, true));
    ASSERT_NE(canvas, nullptr);
    const int paid = gm_->Player().Gold() - gold;
    // A first clear with three stars, so 20 + 60 = 80 gold in one payment.
    EXPECT_EQ(paid, kStage1Gold0 + kStage1Gold2);
    // Hidden and shown again (as a language change or a popup might), then a long stay.
    canvas->gameObject().SetActive(false);
    game_.Runner().StepFrame();
    canvas->gameObject().SetActive(true);
    game_.Runner().RunFor(30);
    EXPECT_EQ(gm_->Player().Gold() - gold, paid);
    // An absolute count works here because the new game starts without scopes and one attempt pays
    // one.
    EXPECT_EQ(MineScopes(), 1);
    EXPECT_EQ(gm_->QuestMng().Accumulate().score_, 2500);
    EXPECT_EQ(gm_->Player().Level(), 2);
    EXPECT_EQ(EngineEvents().size(), 2u);
    // Gold, scope, gold: three icons, not six, although the window was hidden and shown again.
    EXPECT_EQ(Part(canvas, "ResultWindow")->GetComponent<ResultWindow>()->RewardIcons().size(), 3u);
}

// Each way out is tried from a new result screen: the press has to start the fade first, and the
// scene may change only behind it.
TEST_F(ResultSceneTest, TheButtonsAndTheBackKeyLeaveThroughTheFade) {
    struct Case {
        const char* button;  // null: the key
        // For a row with a button this is only a filler and is not read.
        engine::Key key;
        bool success;
        SceneState lands;
        // Next selects the following stage, 1 to 2, and asks the map to open its brief. The other
        // ways out leave the selection at 1 and the brief closed.
        int selectedAfter;
        bool brief;
    };
    const Case cases[] = {
        {ResultSceneBuilder::kMapButtonName, engine::Key::Count, true, SceneState::SS_StageMap, 1, false},
        {ResultSceneBuilder::kReplayButtonName, engine::Key::Count, false, SceneState::SS_GameStage, 1, false},
        {ResultSceneBuilder::kNextButtonName, engine::Key::Count, true, SceneState::SS_StageMap, 2, true},
        {nullptr, engine::Key::Escape, true, SceneState::SS_StageMap, 1, false},  // the back key
        // A keyboard's keys for the three buttons.
        {nullptr, engine::Key::M, true, SceneState::SS_StageMap, 1, false},
        {nullptr, engine::Key::R, false, SceneState::SS_GameStage, 1, false},
        {nullptr, engine::Key::Return, true, SceneState::SS_StageMap, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "key " + std::to_string(static_cast<int>(c.key)));
        // Puts back what a row with Next changes, so that every row starts from stage 1 with no
        // brief asked for.
        gm_->SetSelectedStage(1);
        gm_->SetDisplayStageBrief(false);
        ResultCanvas* canvas = EnterResult(Attempt(1, 1, 500, c.success));
        ASSERT_NE(canvas, nullptr);
        game_.Runner().RunFor(0.5);  // past the fade-in, which stops the pointer
        GameObject* fade = Part(canvas, "FadeOut");
        EXPECT_FALSE(fade->activeSelf());
        if (c.button) {
            Tap(Part(canvas, std::string("ResultWindow/") + c.button));
        } else {
            // The key stays down for a whole frame, as a finger would hold it, before it is
            // released.
            engine::EventSystem::Current()->KeyDown(c.key);
            game_.Runner().StepFrame();
            engine::EventSystem::Current()->KeyUp(c.key);
        }
        // The press needs frames to reach the button and start the fade, but few enough that the
        // fade is still running when the scene is checked.
        game_.Runner().StepFrame();
        game_.Runner().StepFrame();
        EXPECT_TRUE(fade->activeSelf());
        EXPECT_TRUE(InScene(SceneState::SS_Result)) << "the fade runs first";
        EXPECT_TRUE(game_.Runner().RunUntil([&] { return InScene(c.lands); }, 1));
        EXPECT_EQ(gm_->SelectedStage(), c.selectedAfter);
        EXPECT_EQ(gm_->DisplayStageBrief(), c.brief);
        // Replay ends inside the stage, so the way back to the map is made here; the other rows
        // are there already.
        if (c.lands == SceneState::SS_GameStage) {
            gm_->ChangeScene(SceneState::SS_GameStage, SceneState::SS_StageMap);
            ASSERT_TRUE(game_.Runner().RunUntil([] { return InScene(SceneState::SS_StageMap); }, 5));
        }
    }
}

// Tries both the tap and the Enter key, since either could lead past a button that is not
// clickable.
TEST_F(ResultSceneTest, AFailedAttemptsNextButtonLeadsNowhere) {
    ResultCanvas* canvas = EnterResult(Attempt(1, 0, 100, false));
    ASSERT_NE(canvas, nullptr);
    game_.Runner().RunFor(0.5);
    Tap(Part(canvas, std::string("ResultWindow/") + ResultSceneBuilder::kNextButtonName));
    engine::EventSystem::Current()->KeyDown(engine::Key::Return);
    game_.Runner().StepFrame();
    engine::EventSystem::Current()->KeyUp(engine::Key::Return);
    // The leaving test allows 1 s for the whole fade and scene change, so this wait would reveal a
    // departure.
    game_.Runner().RunFor(1);
    EXPECT_TRUE(InScene(SceneState::SS_Result));
    EXPECT_FALSE(Part(canvas, "FadeOut")->activeSelf());
    // The stage of the failed attempt stays selected; Next must not move it to 2 either.
    EXPECT_EQ(gm_->SelectedStage(), 1);
}

// Runs the same search after a success and after a failure. The failed attempt has to sit through
// the whole wait without a single bounce.
TEST_F(ResultSceneTest, TheNextButtonBouncesNowAndThenOnlyWhenItCanBePressed) {
    for (bool success : {true, false}) {
        SCOPED_TRACE(success ? "cleared" : "failed");
        ResultCanvas* canvas = EnterResult(Attempt(1, 1, 500, success));
        ASSERT_NE(canvas, nullptr);
        GameObject* next = Part(canvas, std::string("ResultWindow/") + ResultSceneBuilder::kNextButtonName);
        auto* animator = next->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        // Stops at the first frame in which the animator plays. The 12 s limit matters for the
        // failure, where the bounce must not come.
        const bool bounced = game_.Runner().RunUntil([animator] { return animator->IsPlaying(); }, 12);
        EXPECT_EQ(bounced, success);
        if (bounced) {
            EXPECT_EQ(animator->CurrentState(), ResultSceneBuilder::kNextIdleState);
            // The bounce has to end within a second and leave the scale at 1, otherwise each
            // repeat would start from a changed size.
            ASSERT_TRUE(game_.Runner().RunUntil([animator] { return !animator->IsPlaying(); }, 1));
            EXPECT_FLOAT_EQ(next->transform().localScale().x, 1) << "it comes back to rest";
            EXPECT_TRUE(game_.Runner().RunUntil([animator] { return animator->IsPlaying(); }, 10.2)) << "and bounces again";
        }
        BackToMap();
    }
}

// Compares each translated text with what the table gives for its key, on the whole screen at
// once.
TEST_F(ResultSceneTest, StaticTextsCarryTheirKeysInTheChosenLanguage) {
    ResultCanvas* canvas = EnterResult(Attempt(1, 1, 500, true));
    ASSERT_NE(canvas, nullptr);
    // Hidden windows included: every text the screen can show.
    const std::vector<UiTranslator*> all = engine::FindObjectsOfType<UiTranslator>(true);
    std::vector<std::string> keys;
    for (const UiTranslator* t : all) {
        keys.push_back(t->KeyString());
        const auto* text = t->gameObject().GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr) << t->KeyString();
        EXPECT_EQ(text->text(), UiTranslator::GetString(t->KeyString()));
        // Catches a key that comes back as its own text, which the comparison above would let
        // through.
        EXPECT_NE(text->text(), t->KeyString()) << "a key the text table lacks";
    }
    // The loop would pass on an empty list as well, so a few keys that must be there are looked
    // for by name.
    for (const char* key : {"stage.result.map", "stage.result.retry", "stage.result.next", "result.detail.time",
                            "result.score"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
}

TEST_F(ResultSceneTest, TheBannersWordIsInThePlayersLanguageOnEveryLayer) {
    // Set before the result opens, so the banner is built in this language from the start.
    gm_->SetLanguage(2);  // Korean
    for (const bool success : {true, false}) {
        SCOPED_TRACE(success);
        ResultCanvas* canvas = EnterResult(Attempt(1, success ? 1 : 0, 500, success));
        ASSERT_NE(canvas, nullptr);
        const std::string word = success ? "성공!" : "실패";
        GameObject* banner = Part(canvas, "ResultWindow/Banner");
        // The word is drawn by several texts on top of each other. Every layer must carry the same
        // translation, or the old word would show around the new one.
        const auto layers = banner->GetComponentsInChildren<engine::Text>();
        ASSERT_GT(layers.size(), 1u);
        for (const engine::Text* layer : layers)
            EXPECT_EQ(layer->text(), word);
        // The face, over its outline, in the banner's colour: gold or coral.
        const engine::Text* face = layers.back();
        EXPECT_EQ(face, Part(canvas, "ResultWindow/Banner/Word/Face")->GetComponent<engine::Text>());
        // Both colours are strong in red, so green tells them apart: above 0.7 for the gold of a
        // success, not above it for the coral of a failure.
        EXPECT_GT(face->color().r, 0.9f);
        EXPECT_EQ(face->color().g > 0.7f, success);
        BackToMap();
    }
}

TEST_F(ResultSceneTest, TheLanguageWindowGetsOnlyTheTextsOnTheScreen) {
    ResultCanvas* canvas = EnterResult(Attempt(1, 1, 500, true));
    ASSERT_NE(canvas, nullptr);
    // Asks the canvas anew on every call, so the same helper sees the panel's texts once it is
    // open. It does not stop at the first match, because each translator in the list must be
    // checked for being visible.
    auto has = [canvas](const std::string& key) {
        bool found = false;
        for (const UiTranslator* t : canvas->GetAllUiTranslator()) {
            EXPECT_TRUE(t->gameObject().activeInHierarchy()) << t->KeyString();
            found = found || t->KeyString() == key;
        }
        return found;
    };
    EXPECT_TRUE(has("stage.result.map"));
    EXPECT_FALSE(has("result.detail.time")) << "the detail panel is hidden";
    game_.Runner().RunFor(0.5);  // past the fade-in
    Tap(Part(canvas, "ResultWindow/Score/InfoButton"));
    game_.Runner().StepFrame();
    ASSERT_TRUE(Part(canvas, "DetailResultWindow")->activeSelf());
    // The same key that was missing above is now listed, as opening the panel made its text
    // visible.
    EXPECT_TRUE(has("result.detail.time"));
}

TEST_F(ResultSceneTest, TheSeaBehindTheWindowAndTheDetailDimFillATallScreen) {
    // Set before the scene is built, so that the result is laid out for the tall screen.
    engine::Screen::SetSize(1080, 2400);
    ResultCanvas* canvas = EnterResult(Attempt(1, 1, 500, true));
    // The size is shared by the whole process, so it goes back before any ASSERT can end the test.
    // No frame runs before the checks, which read the sizes laid out for the tall screen.
    engine::Screen::SetSize(720, 1280);
    ASSERT_NE(canvas, nullptr);
    const auto* sea = Part(canvas, "Background")->GetComponent<engine::Image>();
    ASSERT_NE(sea, nullptr);
    // 1080 x 2400 shows a canvas 720 wide and 1600 high.
    EXPECT_GE(sea->size.y, 1600);
    EXPECT_GE(sea->size.x, 720);
    EXPECT_FLOAT_EQ(sea->canvasPosition().y, 0);
    // So does the detail panel's dim, which closes it on a tap anywhere.
    GameObject* detail = Part(canvas, "DetailResultWindow");
    // The image is what darkens the screen and the button is what takes the tap, so both have to
    // reach the full 1600 (720 x 2400 / 1080).
    EXPECT_GE(detail->GetComponent<engine::Image>()->size.y, 1600);
    EXPECT_GE(detail->GetComponent<engine::Button>()->size.y, 1600);
}

// Opens the result with nothing to apply: no gold may be paid, Next stays off, and the map button
// still works.
TEST_F(ResultSceneTest, WithoutARecordTheScreenLogsAndOnlyLetsThePlayerLeave) {
    gm_->SetCurPlayerRec(std::nullopt);
    const int gold = gm_->Player().Gold();
    // EnterResult() would set a record, so the scene is changed by hand here, and the wait asks
    // only for the canvas and not for Applied().
    gm_->ChangeScene(SceneState::SS_StageMap, SceneState::SS_Result);
    ASSERT_TRUE(game_.Runner().RunUntil([] { return engine::FindObjectOfType<ResultCanvas>() != nullptr; }, 5));
    // Lets the fade-in pass, which would otherwise take the tap below.
    game_.Runner().RunFor(1);
    ResultCanvas* canvas = engine::FindObjectOfType<ResultCanvas>();
    EXPECT_EQ(gm_->Player().Gold(), gold);
    EXPECT_FALSE(ButtonOf(canvas, ResultSceneBuilder::kNextButtonName)->interactable);
    Tap(Part(canvas, std::string("ResultWindow/") + ResultSceneBuilder::kMapButtonName));
    EXPECT_TRUE(game_.Runner().RunUntil([] { return InScene(SceneState::SS_StageMap); }, 1));
}

}  // namespace
