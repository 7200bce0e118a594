// The brief and tip windows on the map: the goals laid out for one to four conditions, the best
// record, the start button, the tip before a stage that has one and the way into the stage.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ResourceManager.h"
#include "scenes/StageMapSceneBuilder.h"
#include "stage/BriefWindow.h"
#include "stage/TipWindow.h"
#include "tables/UiTranslator.h"
#include "tests/scenes/StageMapFixture.h"

namespace {

// Stage 1 has every goal; then three, two and one of them, in different mixes.
StageMapFixture::Goals GoalsOf(int stage) {
    switch (stage) {
        case 1: return {1200, 3, 2, 20};
        case 2: return {0, 3, 2, 20};
        case 3: return {0, 5, 0, 25};
        case 4: return {0, 0, 0, 30};
        case 5: return {1500, 0, 0, 10};
        case 6: return {800, 0, 4, -1};
        default: return {};
    }
}

class BriefWindowTest : public StageMapFixture {
protected:
    BriefWindow* OpenBrief(int stage) {
        Gm()->SetSelectedStage(stage);
        Map()->OpenBriefWindow();
        return Map()->Brief();
    }
};

TEST_F(BriefWindowTest, ConditionsFillTheSpanTopDownForOneToFourGoals) {
    StartGame(10, &GoalsOf);
    SetLevel(6);
    struct Case {
        int stage;
        std::vector<int> shown;  // indices into points, gems, mines, clicks, top-down
        std::vector<float> ys;
        std::vector<std::string> counts;
    };
    const Case cases[] = {
        {1, {0, 1, 2, 3}, {128, 33, -62, -157}, {"1,200", "3", "2", "20"}},
        {2, {1, 2, 3}, {128, 33, -62}, {"3", "2", "20"}},
        {3, {1, 3}, {128, -14.5f}, {"5", "25"}},
        {4, {3}, {128}, {"30"}},
        {5, {0, 3}, {128, -14.5f}, {"1,500", "10"}},
        {6, {0, 2}, {128, -14.5f}, {"800", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        BriefWindow* brief = OpenBrief(c.stage);
        ASSERT_TRUE(brief->IsActive());
        EXPECT_EQ(brief->StageNumberText()->text(), "STAGE " + std::to_string(c.stage));
        std::size_t k = 0;
        for (int i = 0; i < BriefWindow::kConditionCount; ++i) {
            const BriefConditionBase* line = brief->Conditions()[static_cast<std::size_t>(i)];
            const bool shown = k < c.shown.size() && c.shown[k] == i;
            EXPECT_EQ(line->IsShown(), shown) << "condition " << i;
            if (!shown)
                continue;
            EXPECT_FLOAT_EQ(line->transform().localPosition().y, c.ys[k]) << "condition " << i;
            EXPECT_EQ(line->CountText()->text(), c.counts[k]) << "condition " << i;
            ++k;
        }
        EXPECT_EQ(k, c.shown.size());
    }
}

TEST_F(BriefWindowTest, TheBestRecordShowsItsStarsAndScoreAndTheStartButtonNeedsTheLevel) {
    StartGame(10, &GoalsOf);
    SetLevel(3);
    AddRecord(2, 2, 45678);
    BriefWindow* brief = OpenBrief(2);
    EXPECT_TRUE(brief->HighScoreText()->gameObject().activeSelf());
    EXPECT_EQ(brief->HighScoreText()->text(), "45,678");
    const auto& stars = brief->Stars()->Stars();
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_EQ(stars[0]->sprite()->name, "hud_star_on");
    EXPECT_EQ(stars[1]->sprite()->name, "hud_star_on");
    EXPECT_EQ(stars[2]->sprite()->name, "hud_star_off");
    EXPECT_TRUE(brief->StartButton()->gameObject().activeSelf());

    // A stage without a record: no score, every star off; the current stage can start.
    brief = OpenBrief(3);
    EXPECT_FALSE(brief->HighScoreText()->gameObject().activeSelf());
    for (const engine::Image* star : brief->Stars()->Stars())
        EXPECT_EQ(star->sprite()->name, "hud_star_off");
    EXPECT_TRUE(brief->StartButton()->gameObject().activeSelf());

    // Above the player's level the button is hidden and its handler does nothing.
    brief = OpenBrief(4);
    EXPECT_FALSE(brief->StartButton()->gameObject().activeSelf());
    brief->OnStartButtonClick();
    Runner().RunFor(0.1);
    EXPECT_EQ(Gm()->CurrentScene(), SceneState::SS_StageMap);
    EXPECT_FALSE(Map()->Tip()->IsActive());
}

TEST_F(BriefWindowTest, StartOnAStageWithATipShowsTheTipThenTheStageAfterThreeAndAHalfSeconds) {
    StartGame();  // the shipped tables: stage 3 has a tip
    SetLevel(3);
    ASSERT_NE(Revisit(), nullptr);
    Tap(ScreenOf(ShortcutOf(3)->gameObject()));
    ASSERT_TRUE(Map()->Brief()->IsActive());
    Tap(ScreenOf(*Find(StageMapSceneBuilder::kStartButtonPath)));

    TipWindow* tip = Map()->Tip();
    EXPECT_TRUE(tip->IsActive());
    EXPECT_FALSE(Map()->Brief()->IsActive());
    EXPECT_EQ(tip->TipImage()->sprite()->name, "tip_mine");
    EXPECT_EQ(tip->TipText()->text(), UiTranslator::GetString("brief.3.mines"));
    EXPECT_NE(tip->TipText()->text(), "brief.3.mines");

    Runner().RunFor(3.4);
    EXPECT_EQ(Gm()->CurrentScene(), SceneState::SS_StageMap);
    Runner().RunFor(0.15);
    EXPECT_EQ(Gm()->CurrentScene(), SceneState::SS_GameStage);
    EXPECT_EQ(Gm()->SelectedStage(), 3);
}

TEST_F(BriefWindowTest, StartOnAStageWithoutATipGoesStraightToTheStage) {
    StartGame();
    SetLevel(2);
    ASSERT_NE(Revisit(), nullptr);
    Tap(ScreenOf(ShortcutOf(2)->gameObject()));
    engine::GameObject* start = Find(StageMapSceneBuilder::kStartButtonPath);
    engine::EventSystem::Current()->PointerDown(ScreenOf(*start));
    engine::EventSystem::Current()->PointerUp(ScreenOf(*start));
    Runner().StepFrame();
    // No tip on the way: the stage scene is there after the frame of the tap.
    EXPECT_EQ(Gm()->CurrentScene(), SceneState::SS_GameStage);
    EXPECT_EQ(Map(), nullptr);
    EXPECT_EQ(Gm()->PrevScene(), SceneState::SS_StageMap);
    EXPECT_EQ(Gm()->SelectedStage(), 2);
}

TEST_F(BriefWindowTest, ATipWithoutItsPictureShowsTheErrorPictureAndStillMovesOn) {
    StartGame();
    TipWindow* tip = Map()->Tip();
    tip->WindowShowHide(true);
    tip->Init(BriefingData{1, "no_such_tip", ""});
    EXPECT_EQ(tip->TipImage()->sprite(), ResourceManager::Instance()->sprResourceError);
    Runner().RunFor(3.55);
    EXPECT_EQ(Gm()->CurrentScene(), SceneState::SS_GameStage);
}

TEST_F(BriefWindowTest, TheResultsNextButtonOpensTheBriefAsTheMapStarts) {
    StartGame(10, &GoalsOf);
    SetLevel(4);
    Gm()->SetSelectedStage(4);
    Gm()->SetDisplayStageBrief(true);
    ASSERT_NE(Revisit(), nullptr);
    EXPECT_FALSE(Gm()->DisplayStageBrief());
    ASSERT_TRUE(Map()->Brief()->IsActive());
    EXPECT_EQ(Map()->Brief()->StageNumberText()->text(), "STAGE 4");
    EXPECT_TRUE(Map()->Brief()->StartButton()->gameObject().activeSelf());

    // Without the flag the map opens with the brief closed.
    ASSERT_NE(Revisit(), nullptr);
    EXPECT_FALSE(Map()->Brief()->IsActive());
}

}  // namespace
