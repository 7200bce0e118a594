// Keys of a desktop keyboard on the stage map: Enter starts the stage the brief shows.
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "scenes/StageMapSceneBuilder.h"
#include "stage/BriefWindow.h"
#include "tests/scenes/StageMapFixture.h"
#include "util/ButtonKey.h"

namespace {

class KeyBindingTest : public StageMapFixture {
protected:
    // Down in one frame, up in the next, as a finger on a key does.
    void PressEnter() {
        engine::EventSystem::Current()->KeyDown(engine::Key::Return);
        Runner().StepFrame();
        engine::EventSystem::Current()->KeyUp(engine::Key::Return);
        Runner().StepFrame();
    }
};

TEST_F(KeyBindingTest, EnterStartsTheBriefsStageAndDoesNothingWhileTheBriefIsClosed) {
    StartGame();
    SetLevel(2);
    ASSERT_NE(Revisit(), nullptr);
    PressEnter();
    EXPECT_EQ(Gm()->CurrentScene(), SceneState::SS_StageMap) << "no brief open: nothing to start";

    Tap(ScreenOf(ShortcutOf(2)->gameObject()));
    ASSERT_TRUE(Find(StageMapSceneBuilder::kBriefPanelPath)->activeInHierarchy());
    ASSERT_NE(Find(StageMapSceneBuilder::kStartButtonPath)->GetComponent<ButtonKey>(), nullptr);
    PressEnter();
    EXPECT_EQ(Gm()->CurrentScene(), SceneState::SS_GameStage);
    EXPECT_EQ(Gm()->SelectedStage(), 2);
}

}  // namespace
