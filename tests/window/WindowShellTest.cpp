// The game's shell in the real window, with the mouse and the keyboard: every window of the map
// opens from its button and closes by its button and by Escape; a rewarded video is watched to its
// end and pays; an item bought in the shop is then used in a stage; the options save the game to the
// cloud folder and load it back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>

#include "board/Cell.h"
#include "board/MainBoard.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "game/LanguageSelectWindow.h"
#include "game/OptionWindow.h"
#include "game/RatingWindow.h"
#include "game/RewardAdsButton.h"
#include "game/ServiceBoardWindow.h"
#include "game/ShopBackground.h"
#include "game/ShopGoodsButton.h"
#include "game/StageMapCanvas.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "scenes/HouseAdsSdk.h"
#include "scenes/StageMapSceneBuilder.h"
#include "stage/GameStageItemManager.h"
#include "tables/UiTranslator.h"
#include "tests/window/WindowFixture.h"

namespace {

// Drives the stage map through real clicks and key events and reads the outcome from the game's
// own objects. Buttons are found by their path under the map canvas, clicked through the fixture,
// and the window or the player's data is then asked what changed. The tests that use the map call
// ReachMap first, since the path helpers dereference the canvas without a check. The cloud tests
// build on the same helpers with other start arguments, and the sound test counts frames from the
// start instead.
class WindowShellTest : public WindowFixture {
protected:
    // Searched for on each call, because going back to the map or loading a save builds a new
    // canvas and a kept pointer would still mean the old one.
    StageMapCanvas* Map() { return engine::FindObjectOfType<StageMapCanvas>(); }
    const engine::UiElement* MapElement(const std::string& path) {
        // A path that leads to no child, or to a child without a Button, gives null instead of an
        // element.
        engine::GameObject* go = Map()->gameObject().FindChild(path);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
    void ClickPath(const std::string& path) { ClickElement(MapElement(path), path.c_str()); }
    void Escape() {
        // Press and release go out in separate frames, so the game sees the key down in one and up
        // in the next. SDL copies the event when it is pushed, so the same struct serves twice
        // with just its type changed.
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&e);
        game_.StepFrame();
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        game_.StepFrame();
        game_.StepFrame();
    }
    // The quit window has to exist under the canvas even while hidden: the result of FindChild is
    // used unchecked, and activeSelf tells whether it is up.
    bool QuitShown() { return Map()->gameObject().FindChild(StageMapSceneBuilder::kQuitWindowPath)->activeSelf(); }
};

TEST_F(WindowShellTest, EveryWindowOpensFromItsButtonAndClosesByItsButtonAndByEscape) {
    ASSERT_NO_FATAL_FAILURE(ReachMap());
    // The achievements and leaderboard cases share this one window, so both ask the same object
    // whether it is shown.
    auto* board = engine::FindObjectOfType<ServiceBoardWindow>();
    ASSERT_NE(board, nullptr);
    struct Case {
        const char* name;
        std::vector<std::string> open;  // the buttons clicked to open it
        std::string close;              // its close button
        std::function<bool()> shown;
    };
    // The lambdas below keep this pointer, which holds as long as the test stays on the same map.
    StageMapCanvas* map = Map();
    const Case cases[] = {
        {"shop", {StageMapSceneBuilder::kGoldButtonPath}, "ShopWindow/Panel/CloseButton",
         [map] { return map->Shop()->IsActive(); }},
        {"options", {StageMapSceneBuilder::kOptionButtonPath}, "OptionWindow/Panel/CloseButton",
         [map] { return map->Options()->IsActive(); }},
        {"language", {StageMapSceneBuilder::kOptionButtonPath, "OptionWindow/Panel/LanguageButton"},
         "LanguageWindow/Panel/CloseButton", [map] { return map->Language()->IsActive(); }},
        {"rating", {StageMapSceneBuilder::kOptionButtonPath, "OptionWindow/Panel/RatingButton"},
         "RatingWindow/Panel/CloseButton", [map] { return map->Rating()->IsActive(); }},
        {"achievements", {StageMapSceneBuilder::kAchievementButtonPath}, "GameCenterBoard/Panel/CloseButton",
         [board] { return board->IsActive(); }},
        {"leaderboard", {StageMapSceneBuilder::kRankingButtonPath}, "GameCenterBoard/Panel/CloseButton",
         [board] { return board->IsActive(); }},
    };
    for (const bool byEscape : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (byEscape ? " by Escape" : " by its button"));
            // The order matters: the language and rating buttons sit inside the options window,
            // which the first click has to open.
            for (const std::string& b : c.open)
                ASSERT_NO_FATAL_FAILURE(ClickPath(b));
            StepFor(0.3);
            ASSERT_TRUE(c.shown());
            if (!byEscape) {
                ASSERT_NO_FATAL_FAILURE(Shot(std::string("shell-") + c.name));
            }
            if (byEscape)
                Escape();
            else
                ASSERT_NO_FATAL_FAILURE(ClickPath(c.close));
            // One click or one Escape must be enough to close the top window.
            EXPECT_FALSE(c.shown());
            // What was under it (the options, for the language and rating windows) goes next.
            while (map->Options()->IsActive())
                Escape();
            // Escape is repeated just while the options are up, so each case ends on the bare map.
            // A key press that also reached the quit window would show here.
            EXPECT_FALSE(QuitShown());
        }
    }
}

TEST_F(WindowShellTest, AVideoPaysForAnItemThatIsThenUsedInAStage) {
    ASSERT_NO_FATAL_FAILURE(ReachMap());
    GameManager* gm = Manager();
    // Starting from zero gold lets the checks below compare exact sums.
    gm->Player().AddGold(-gm->Player().Gold());
    ASSERT_NO_FATAL_FAILURE(ClickPath(StageMapSceneBuilder::kShopButtonPath));
    const int reward = gm->FirebaseCfg().RewardAdAmount;
    // Row openers cost 400: two videos' gold.
    for (int i = 0; i < 2; ++i) {
        // The second round has to wait until the button can be used again after the first video.
        ASSERT_TRUE(StepUntil([&] { return Map()->Shop()->RewardButton()->IsEnabled(); }, 3));
        ASSERT_NO_FATAL_FAILURE(ClickPath("ShopWindow/Panel/RewardAdsButton"));
        StepFor(1);
        ASSERT_NO_FATAL_FAILURE(Shot("shell-video"));
        // The total must match exactly: one reward after the first round, two after the second.
        ASSERT_TRUE(StepUntil([&] { return gm->Player().Gold() == reward * (i + 1); }, HouseAdsSdk::kVideoSeconds + 2));
    }
    ShopGoodsButton* rowOpener = nullptr;
    for (ShopGoodsButton* b : Map()->Shop()->Goods())
        if (b->GoodsId() == 4)
            rowOpener = b;
    ASSERT_NE(rowOpener, nullptr);
    StepFor(0.5);
    ASSERT_TRUE(rowOpener->Interactable());
    ClickElement(rowOpener->GetComponent<engine::Button>(), "the row opener's goods");
    // Checked with no frame in between, so the click itself must take the price. With a reward of
    // 250, for example, 500 - 400 leaves 100.
    EXPECT_EQ(gm->Player().Gold(), 2 * reward - 400);
    ASSERT_NO_FATAL_FAILURE(Shot("shell-bought"));
    Escape();
    EXPECT_FALSE(Map()->Shop()->IsActive());

    // A stage without a lesson over its bar.
    gm->Player().SetLevel(6);
    // The level is set before the map is visited again, so the map from which stage 6 is entered
    // was opened with that level.
    ASSERT_NO_FATAL_FAILURE(RevisitMap());
    ASSERT_NO_FATAL_FAILURE(EnterStage(6));
    ASSERT_NO_FATAL_FAILURE(WaitForInput());
    ASSERT_NE(ButtonOf(ItemID::Item_ID_HLineOpener), nullptr) << "the bought item is in the bar";
    ASSERT_NO_FATAL_FAILURE(TapItem(ItemID::Item_ID_HLineOpener));
    // Whichever closed cell comes first will do, since the test looks at the item's count and not
    // at what opens.
    Cell* target = nullptr;
    for (Cell* c : engine::FindObjectsOfType<Cell>())
        if (!c->IsOpen() && !target)
            target = c;
    ASSERT_NE(target, nullptr);
    TapCell(*target);
    StepFor(1);
    // Starting at -1 tells a missing entry from a used-up one: the item must still be listed, with
    // a count of 0.
    int left = -1;
    for (const ItemData& d : gm->PlayerItemList())
        if (d.itemId_ == ItemID::Item_ID_HLineOpener)
            left = d.count_;
    EXPECT_EQ(left, 0) << "the bought row opener was used";
    ASSERT_NO_FATAL_FAILURE(Shot("shell-used"));
}

class WindowCloudTest : public WindowShellTest {
protected:
    // Set in the constructor because gtest runs it before SetUp. Cloud() can be called here, as
    // the base class's temp_ is already built.
    WindowCloudTest() { extraArgs_ = {"--services", "desktop", "--cloud", Cloud().string()}; }
    std::filesystem::path Cloud() const { return temp_.Path() / "shared-cloud"; }
};

TEST_F(WindowCloudTest, TheOptionsSaveTheGameToTheCloudFolderAndLoadItBack) {
    ASSERT_NO_FATAL_FAILURE(ReachMap());
    GameManager* gm = Manager();
    // Adds the difference, so the gold is 777 whatever the profile began with: from 100 it adds
    // 677.
    gm->Player().AddGold(777 - gm->Player().Gold());
    ASSERT_NO_FATAL_FAILURE(ClickPath(StageMapSceneBuilder::kOptionButtonPath));
    OptionWindow* options = Map()->Options();
    ASSERT_TRUE(options->IsActive());
    EXPECT_EQ(options->SavedTimeText()->text(), "") << "never saved";

    ASSERT_NO_FATAL_FAILURE(ClickPath("OptionWindow/Panel/CloudSaveButton"));
    EXPECT_TRUE(options->Waiting());
    StepFor(0.2);
    ASSERT_NO_FATAL_FAILURE(Shot("shell-cloud-saving"));
    ASSERT_TRUE(StepUntil([&] { return !options->Waiting(); }, 3)) << "the save never finished";
    EXPECT_TRUE(std::filesystem::is_regular_file(Cloud() / "saveddata"));
    // Kept for the end of the test, where the options of the rebuilt map must show this same time.
    const std::int64_t saved = gm->settings.savedTime_;
    ASSERT_NE(saved, 0);
    const std::string line = options->SavedTimeText()->text();
    EXPECT_EQ(line, OptionWindow::SavedTimeLine(saved));
    EXPECT_TRUE(line.starts_with(UiTranslator::GetString("option.savedate") + ": ")) << line;
    ASSERT_NO_FATAL_FAILURE(Shot("shell-cloud-saved"));

    // What was spent after the save is undone by the load, and the map shows the saved gold.
    gm->Player().AddGold(-700);
    // A weak reference, since the load destroys this canvas: a raw pointer could equal the new
    // canvas if that were given the same address.
    const engine::WeakRef<StageMapCanvas> before(Map());
    ASSERT_NO_FATAL_FAILURE(ClickPath("OptionWindow/Panel/CloudLoadButton"));
    EXPECT_TRUE(options->Waiting());
    StepFor(0.2);
    ASSERT_NO_FATAL_FAILURE(Shot("shell-cloud-loading"));
    ASSERT_TRUE(StepUntil(
        [&] {
            // There may be no canvas for a while between the two maps, hence the null check before
            // the comparison.
            const StageMapCanvas* m = Map();
            return m && m != before.Get() && game_.Session().OnStageMap();
        },
        5))
        << "the map was not built again after the load";
    StepFor(1);
    EXPECT_EQ(gm->Player().Gold(), 777);
    EXPECT_EQ(Map()->GoldText()->text(), "777");
    ASSERT_NO_FATAL_FAILURE(ClickPath(StageMapSceneBuilder::kOptionButtonPath));
    // Asked through Map() again, because the options pointer from before the load belonged to the
    // old canvas.
    EXPECT_FALSE(Map()->Options()->Waiting());
    EXPECT_EQ(Map()->Options()->SavedTimeText()->text(), OptionWindow::SavedTimeLine(saved));
    ASSERT_NO_FATAL_FAILURE(Shot("shell-cloud-loaded"));
}

}  // namespace

// SDL_mixer is not loaded for the first frame: the sound opens after the entry scene's first two,
// long before the stage map plays its music.
TEST_F(WindowShellTest, TheSoundOpensAfterTheEntrySceneStarted) {
    engine::Engine& e = game_.Session().engine();
    // Asks for the backend anew each time, as it is replaced while the game runs. The cast gives
    // null for as long as another kind is in place.
    const auto open = [&] {
        return dynamic_cast<engine::sdl::SdlAudioBackend*>(&e.Service<engine::AudioOutput>().backend()) != nullptr;
    };
    // No frame may be stepped before this check: the sound must be closed after zero and one
    // frames and open after two.
    EXPECT_FALSE(open());
    game_.StepFrame();
    EXPECT_FALSE(open()) << "after the first frame";
    game_.StepFrame();
    EXPECT_TRUE(open());
}
