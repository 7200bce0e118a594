// The stage screen's own buttons and keys on the real stage scene: the back key pauses, the pause
// window's exit gives up, gold-up is for development builds, the translators of the shown texts,
// and moving an object next to the tutorial overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/input/EventSystem.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "game/GameManager.h"
#include "game/LanguageSelectWindow.h"
#include "game/OptionWindow.h"
#include "game/ToggleButton.h"
#include "scenes/StageSceneBuilder.h"
#include "stage/GameStageCanvas.h"
#include "stage/GoalWindow.h"
#include "stage/PauseWindow.h"
#include "stage/TutorialUiManager.h"
#include "tables/UiTranslator.h"
#include "tests/stage/StageScreenFixture.h"

namespace {

// Reads a table as the game ships it, for the tests that need real texts; the others run on the
// fixture's own stage. The tests start the stage scene, press its buttons or keys by screen
// position, and then look at the canvas, its windows and the board. Binary mode keeps the bytes
// and line ends as they are, and a file that cannot be opened gives an empty string.
std::string Shipped(const char* file) {
    std::ifstream in(std::string(DEEPFOLD_SOURCE_DIR) + "/data/tables/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ScreenButtonsTest : public stagetest::StageScreenFixture {
protected:
    // Null both when the path leads nowhere and when the object there has no translator.
    UiTranslator* TranslatorAt(std::string_view path) const {
        engine::GameObject* go = UiObject(path);
        return go ? go->GetComponent<UiTranslator>() : nullptr;
    }
    // Asks the canvas afresh each time, because the list changes as windows open and close.
    bool Listed(const UiTranslator* t) const {
        const std::vector<UiTranslator*> all = Canvas().GetAllUiTranslator();
        return std::find(all.begin(), all.end(), t) != all.end();
    }
    // Down and up come in the same frame; the step after them lets the screen react before the
    // test looks.
    void BackKey() {
        engine::EventSystem::Current()->KeyDown(engine::Key::Escape);
        engine::EventSystem::Current()->KeyUp(engine::Key::Escape);
        Runner().StepFrame();
    }
};

TEST_F(ScreenButtonsTest, TheBackKeyPausesAndTheExitGivesTheStageUpToTheResult) {
    StartStage();
    BeginPlay();
    BackKey();
    ASSERT_TRUE(Canvas().Pause()->IsActive());
    EXPECT_EQ(Board().State(), StageState::InputWait);  // the stage only waits meanwhile
    BackKey();  // on the pause window, the key closes it: the stage goes on
    EXPECT_FALSE(Canvas().Pause()->IsActive());
    BackKey();
    ASSERT_TRUE(Canvas().Pause()->IsActive());
    // The second way out of the pause: the resume button must close the window just as the back
    // key did.
    Press(ScreenOf(StageSceneBuilder::kResumeButtonPath));
    EXPECT_FALSE(Canvas().Pause()->IsActive());

    BackKey();
    // Seen right after the scene's own handler: the board gives up and asks for ResultCalc.
    std::optional<MainBoard::PlayState> play;
    // Starts at None, and play starts empty, so both checks below fail if the exit event never
    // fires.
    StageState asked = StageState::None;
    MainBoard* board = &Board();
    // Handlers run in list order, so this one, added last, sees what the scene's own handler has
    // just done. The values are copied here because the next frames take the board on and replace
    // the scene.
    Canvas().Pause()->exitGameButtonClickEvent.push_back([&] {
        play = board->playState();
        asked = board->StateManager().Next();
    });
    Press(ScreenOf(StageSceneBuilder::kExitButtonPath));
    EXPECT_EQ(play, MainBoard::PlayState::GiveUp);
    EXPECT_EQ(asked, StageState::ResultCalc);
    // From here on the stage scene is gone, so the outcome is read from the manager's record,
    // which outlasts it: no success and no stars.
    ASSERT_TRUE(Runner().RunUntil([] { return engine::GameObject::Find("ResultScene") != nullptr; }, 2));
    ASSERT_TRUE(Manager().CurPlayerRec().has_value());
    EXPECT_FALSE(Manager().CurPlayerRec()->success_);
    EXPECT_EQ(Manager().CurPlayerRec()->starCount_, 0);
}

TEST_F(ScreenButtonsTest, GoldUpGivesAHundredGoldInADevelopmentBuildOnly) {
    StartStage();
    // Going back to true at the end shows that the build kind is read at each press and not
    // remembered from the first one.
    const struct {
        bool development;
        int gain;
    } cases[] = {{true, 100}, {false, 0}, {true, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.development ? "development" : "release");
        engine::Application::SetDevelopmentBuild(c.development);
        // The gold carries over from case to case, so the gain is measured against the amount just
        // before.
        const int before = Manager().Player().Gold();
        Canvas().OnGoldUpButtonClick();
        EXPECT_EQ(Manager().Player().Gold() - before, c.gain);
    }
}

TEST_F(ScreenButtonsTest, TheTranslatorsListedAreThoseOfTheTextsShownEachWithItsText) {
    stagetest::Stage s;
    s.tables = {{"LanguageTbl.csv", Shipped("LanguageTbl.csv")}, {"TextTbl.tsv", Shipped("TextTbl.tsv")}};
    StartStage(s);
    UiTranslator* goalTitle = TranslatorAt("GoalWindow/Body/Title");
    UiTranslator* pauseTitle = TranslatorAt("PauseWindow/Panel/Title");
    ASSERT_NE(goalTitle, nullptr);
    ASSERT_NE(pauseTitle, nullptr);
    EXPECT_TRUE(Listed(goalTitle));
    EXPECT_FALSE(Listed(pauseTitle));  // its window is closed

    // Starting play closes the goal window, so its title leaves the list.
    BeginPlay();
    EXPECT_FALSE(Listed(goalTitle));
    Canvas().OnBackButtonPress();
    EXPECT_TRUE(Listed(pauseTitle));

    // Every listed one is shown and shows its key's text, which the text table has.
    const std::vector<UiTranslator*> all = Canvas().GetAllUiTranslator();
    EXPECT_GE(all.size(), 3u);  // the pause window's title and its two buttons at least
    for (const UiTranslator* t : all) {
        SCOPED_TRACE(t->KeyString());
        // The object's own switch is not enough: a text inside a closed window is active itself
        // but not in the hierarchy.
        EXPECT_TRUE(t->gameObject().activeInHierarchy());
        const auto* text = t->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        // A lookup that merely gave the key back would still pass the comparison below, so the
        // bare key is ruled out first.
        EXPECT_NE(text->text(), t->KeyString());
        EXPECT_EQ(text->text(), UiTranslator::GetString(t->KeyString()));
    }
}

TEST_F(ScreenButtonsTest, AnObjectGoesJustBelowOrJustAboveTheTutorialOverlay) {
    StartStage();
    engine::GameObject& tutorial = Canvas().TutorialUi()->gameObject();
    engine::GameObject* banner = UiObject("MineWarning");    // drawn before the overlay
    engine::GameObject* window = UiObject("PauseWindow");    // drawn after it
    engine::GameObject* nested = UiObject("Score/GoalScore");  // not the overlay's sibling
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(nested, nullptr);
    // The cases rest on these starting places, one object before the overlay and one after it.
    // Later cases start from where the earlier ones left things.
    ASSERT_LT(banner->siblingIndex(), tutorial.siblingIndex());
    ASSERT_GT(window->siblingIndex(), tutorial.siblingIndex());

    const struct {
        const char* name;
        engine::GameObject* obj;
        bool down;
    } cases[] = {
        {"earlier one above", banner, false}, {"earlier one below", banner, true},
        {"later one below", window, true},    {"later one above", window, false},
        {"nested one above", nested, false},  {"nested one below", nested, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The nested object gets a new parent, which would shift it if its local position were
        // simply kept. Its place on the screen has to stay the same.
        const engine::Vector3 at = c.obj->transform().position();
        Canvas().ChangeSiblingWithTutorialManager(c.obj, c.down);
        EXPECT_EQ(c.obj->parent(), tutorial.parent());
        // The overlay's index is read after the move, since it may have changed too. If the banner
        // is at 2 and the overlay at 5, taking the banner out moves the overlay to 4, and just
        // above it is then 5.
        EXPECT_EQ(c.obj->siblingIndex(), tutorial.siblingIndex() + (c.down ? -1 : 1));
        EXPECT_NEAR(c.obj->transform().position().x, at.x, 1e-4);
        EXPECT_NEAR(c.obj->transform().position().y, at.y, 1e-4);
    }
    const int index = tutorial.siblingIndex();
    Canvas().ChangeSiblingWithTutorialManager(&tutorial, true);  // the overlay itself stays
    Canvas().ChangeSiblingWithTutorialManager(nullptr, true);
    EXPECT_EQ(tutorial.siblingIndex(), index);
}

TEST_F(ScreenButtonsTest, ALanguageChosenInTheStageReTranslatesEveryWindowOpenThereAtOnce) {
    stagetest::Stage s;
    s.tables = {{"LanguageTbl.csv", Shipped("LanguageTbl.csv")}, {"TextTbl.tsv", Shipped("TextTbl.tsv")}};
    StartStage(s);
    BeginPlay();
    // Opens the pause window; the two presses after it open the options over that and the language
    // list on top, with none of them closing the one below.
    Canvas().OnBackButtonPress();
    Press(ScreenOf("PauseWindow/Panel/SettingsButton"));
    Press(ScreenOf("OptionWindow/Panel/LanguageButton"));
    auto* language = engine::FindObjectOfType<LanguageSelectWindow>();
    ASSERT_NE(language, nullptr);
    ASSERT_TRUE(language->IsActive());
    // Guards the index 1 used next.
    ASSERT_GE(language->Toggles().size(), 2u);
    const engine::GameObject& korean = language->Toggles()[1]->gameObject();
    // Press wants a screen point, while the toggle knows its place in canvas units, so the
    // position is converted.
    Press(engine::Canvas::CanvasToScreenPoint(korean.GetComponent<engine::UiElement>()->canvasPosition()));
    // The second toggle, index 1, stands for language 2.
    ASSERT_EQ(Manager().settings.language_, 2);

    // The pause window, the options and the language list are all open, each in Korean now.
    for (const char* title : {"PauseWindow/Panel/Title", "OptionWindow/Panel/Title", "LanguageWindow/Panel/Title"}) {
        // These three must be in the list by name; otherwise the loop after this one could pass
        // with a window left out of it.
        UiTranslator* t = TranslatorAt(title);
        ASSERT_NE(t, nullptr) << title;
        EXPECT_TRUE(Listed(t)) << title;
    }
    for (UiTranslator* t : Canvas().GetAllUiTranslator()) {
        SCOPED_TRACE(t->KeyString());
        // Asks for language 2 outright, so the expected text does not depend on the setting that
        // was just changed.
        EXPECT_EQ(t->GetComponent<engine::Text>()->text(), UiTranslator::GetString(t->KeyString(), 2));
    }
}

}  // namespace
