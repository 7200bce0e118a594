// The screen fades: the fade-in clears itself away, the fade-out ends in the scene it was set up for,
// and both stop the pointer while they are shown.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/Animator.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/FadeInOut.h"
#include "scenes/templates/FadeTemplate.h"
#include "tests/scenes/SceneFixture.h"

namespace {

class FadeTest : public SceneFixture {
protected:
    engine::GameObject* NewCanvas() {
        engine::GameObject* go = engine::GameObject::Create("FadeCanvas");
        go->AddComponent<engine::Canvas>()->sortingOrder = 100;  // over the map's own panels
        return go;
    }

    static engine::GameObject* HitAtCentre() {
        return engine::EventSystem::Current()->Raycast(engine::Canvas::CanvasToScreenPoint({0, 0})).object;
    }
};

TEST_F(FadeTest, TheFadeInPanelFadesFromDarkAndHidesItselfAfterThreeTenths) {
    StartGame(false);
    engine::GameObject* panel = FadeTemplate::FadeInPanel(NewCanvas());
    auto* image = panel->GetComponent<engine::Image>();
    Runner().StepFrame();
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(HitAtCentre(), panel);  // stops the pointer while it shows
    EXPECT_GT(image->color().a, 0.9f);

    Runner().RunFor(0.15);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_GT(image->color().a, 0.3f);
    EXPECT_LT(image->color().a, 0.7f);

    Runner().RunFor(0.2);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_NE(HitAtCentre(), panel);
}

TEST_F(FadeTest, TheFadeOutPanelWaitsHiddenThenDarkensAndChangesToItsScene) {
    StartGame(false);
    engine::GameObject* panel = FadeTemplate::FadeOutPanel(NewCanvas());
    Runner().StepFrame();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_NE(HitAtCentre(), panel);

    GameManager* gm = GameManager::Instance();
    gm->SetSelectedStage(1);
    panel->SetActive(true);
    panel->GetComponent<FadeInOut>()->SetNextScene(SceneState::SS_GameStage);
    panel->GetComponent<engine::Animator>()->Play(FadeTemplate::kFadeOutName);
    Runner().StepFrame();
    EXPECT_EQ(HitAtCentre(), panel);
    EXPECT_LT(panel->GetComponent<engine::Image>()->color().a, 0.2f);

    Runner().RunFor(0.2);
    EXPECT_EQ(gm->CurrentScene(), SceneState::SS_StageMap);  // not before the fade is dark
    Runner().RunFor(0.15);
    EXPECT_EQ(gm->CurrentScene(), SceneState::SS_GameStage);
    EXPECT_EQ(gm->PrevScene(), SceneState::SS_StageMap);
}

}  // namespace
