// The map's windows as a player meets them: each opens from its button, the back key closes the
// topmost one only, a language choice re-translates what is on screen, the sound switches are one
// setting, and the house adverts pay and close as a phone's do.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/input/EventSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "game/AdsManager.h"
#include "game/LanguageSelectWindow.h"
#include "game/OptionWindow.h"
#include "game/RatingWindow.h"
#include "game/RewardAdsButton.h"
#include "game/ServiceBoardWindow.h"
#include "game/ShopBackground.h"
#include "game/ShopGoodsButton.h"
#include "game/SoundSwitch.h"
#include "game/ToggleButton.h"
#include "scenes/HouseAdsSdk.h"
#include "scenes/templates/ShopWindowTemplate.h"
#include "scenes/SpriteNames.h"
#include "scenes/StageMapSceneBuilder.h"
#include "services/api/GameCenter.h"
#include "services/api/ServiceOptions.h"
#include "services/api/Services.h"
#include "services/util/BannerAdArea.h"
#include "services/util/Localization.h"
#include "tables/UiTranslator.h"
#include "tests/scenes/StageMapFixture.h"

namespace {

// Drives the stage map's windows with simulated taps and Escape presses, then reads back window
// state, settings, profile and advert objects. The tests start the game with ten generated stages,
// which also waits for the map's fade-in to clear. Paths are looked up under whichever map exists
// at that moment, and each tap or back key runs one frame, so the effects are checked after that
// frame. Adverts hang under the game manager's object instead and have a lookup of their own.
// Revisiting builds a new map, so window pointers and toggle lists taken before it must not be
// used afterwards.
class ShellWindowsTest : public StageMapFixture {
protected:
    // A failed ASSERT here leaves only this helper, not the calling test, so a test that cannot go
    // on without the tap's effect has to assert that effect itself.
    void TapPath(const char* path) {
        engine::GameObject* go = Find(path);
        ASSERT_NE(go, nullptr) << path;
        ASSERT_TRUE(go->activeInHierarchy()) << path;
        Tap(ScreenOf(*go));
    }
    // Press and release both arrive before the frame runs, so one call counts as one press and
    // closes at most one window.
    void BackKey() {
        engine::EventSystem::Current()->KeyDown(engine::Key::Escape);
        engine::EventSystem::Current()->KeyUp(engine::Key::Escape);
        Runner().StepFrame();
    }
    // The quit window is part of the map even while hidden, so the lookup must succeed and only
    // its active flag tells whether it is shown.
    bool QuitShown() const { return Find(StageMapSceneBuilder::kQuitWindowPath)->activeSelf(); }
    // Null means either that there is no advert canvas or that it has no child of that name; the
    // tests read both as "not showing".
    engine::GameObject* HouseAd(const char* name) const {
        engine::GameObject* canvas = Gm()->gameObject().FindChild(HouseAdsSdk::kCanvasName);
        return canvas ? canvas->FindChild(name) : nullptr;
    }
};

TEST_F(ShellWindowsTest, EachWindowOpensFromItsButtonAndTheBackKeyClosesOnlyTheTopmost) {
    StartGame(10);
    StageMapCanvas* map = Map();
    struct Case {
        const char* button;
        // Each check holds the map pointer taken at the start, which stays good because this test
        // never revisits the map.
        std::function<bool()> open;
    };
    // The gold and shop buttons open the same window, so the first case must really close it: a
    // shop left open would satisfy the second case without its button working.
    const Case cases[] = {
        {StageMapSceneBuilder::kGoldButtonPath, [map] { return map->Shop()->IsActive(); }},
        {StageMapSceneBuilder::kShopButtonPath, [map] { return map->Shop()->IsActive(); }},
        {StageMapSceneBuilder::kOptionButtonPath, [map] { return map->Options()->IsActive(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TapPath(c.button);
        ASSERT_TRUE(c.open());
        BackKey();
        EXPECT_FALSE(c.open());
        EXPECT_FALSE(QuitShown()) << "the key went no further than the window";
    }

    // Options, then its language list on top: the key closes the list, then the options, and only
    // then asks to quit.
    TapPath(StageMapSceneBuilder::kOptionButtonPath);
    TapPath("OptionWindow/Panel/LanguageButton");
    ASSERT_TRUE(map->Language()->IsActive());
    BackKey();
    EXPECT_FALSE(map->Language()->IsActive());
    EXPECT_TRUE(map->Options()->IsActive());
    // The options are still open under the closed language list, which is what makes their rating
    // button reachable here.
    TapPath("OptionWindow/Panel/RatingButton");
    ASSERT_TRUE(map->Rating()->IsActive());
    BackKey();
    EXPECT_FALSE(map->Rating()->IsActive());
    EXPECT_EQ(Gm()->Player().RatingMng().RefuseCount(), 0) << "closing is no answer";
    // Closing the options by their own button leaves no window open, so the next back key has
    // nothing to close and reaches the quit prompt.
    TapPath("OptionWindow/Panel/CloseButton");
    EXPECT_FALSE(map->Options()->IsActive());
    BackKey();
    EXPECT_TRUE(QuitShown());

    // The buttons that need the store's promotion tool are hidden, not dead.
    EXPECT_FALSE(Find(StageMapSceneBuilder::kMoreGamesButtonPath)->activeSelf());
}

TEST_F(ShellWindowsTest, ChoosingALanguageReTranslatesTheScreenAtOnce) {
    StartGame(10);
    TapPath(StageMapSceneBuilder::kOptionButtonPath);
    TapPath("OptionWindow/Panel/LanguageButton");
    const auto& toggles = Map()->Language()->Toggles();
    ASSERT_EQ(toggles.size(), 12u);  // every language of the shipped table is offered
    EXPECT_TRUE(toggles[0]->IsOn());
    Tap(ScreenOf(toggles[1]->gameObject()));  // 한국어
    // Toggle 1 stores language 2, the same number that the text lookups below take.
    EXPECT_EQ(Gm()->settings.language_, 2);
    int on = 0;
    // Counting the lit toggles shows that the earlier choice went out as well as the new one
    // coming on.
    for (const ToggleButton* t : toggles)
        on += t->IsOn() ? 1 : 0;
    EXPECT_EQ(on, 1);
    EXPECT_TRUE(toggles[1]->IsOn());
    // Every text shown now is in Korean, the options' title among them.
    for (UiTranslator* t : Map()->GetAllUiTranslator()) {
        SCOPED_TRACE(t->KeyString());
        // The expected text comes from each translator's own key, so texts added to the map later
        // are covered without touching this test.
        EXPECT_EQ(t->GetComponent<engine::Text>()->text(), UiTranslator::GetString(t->KeyString(), 2));
    }
    // A literal pins one real string; comparing lookups alone would also pass if both sides
    // returned the same wrong text.
    EXPECT_EQ(Find("OptionWindow/Panel/Title")->GetComponent<engine::Text>()->text(), "옵션");
    // A window opened later, and the map built again, speak it too.
    BackKey();
    // The press before closed the language list and this one closes the options, which clears the
    // way to the shop button.
    BackKey();
    TapPath(StageMapSceneBuilder::kShopButtonPath);
    EXPECT_EQ(Map()->Shop()->Goods()[0]->gameObject().FindChild("Name")->GetComponent<engine::Text>()->text(),
              UiTranslator::GetString("shop.goods.explode", 2));
    // From here on the toggle list above belongs to the old map and must not be read.
    ASSERT_NE(Revisit(), nullptr);
    EXPECT_EQ(Find("ShopWindow/Panel/Title")->GetComponent<engine::Text>()->text(), "상점");
}

// The services' own texts, such as the quit window's "More games", speak the language chosen in
// the game, not the device's.
TEST_F(ShellWindowsTest, TheServicesTextsFollowTheLanguageChosenInTheGame) {
    StartGame(10);
    auto& services = larkspur::fennel::util::Localization::Instance();
    ASSERT_EQ(services.Get("MoreGames"), "More games");
    TapPath(StageMapSceneBuilder::kOptionButtonPath);
    TapPath("OptionWindow/Panel/LanguageButton");
    const auto& toggles = Map()->Language()->Toggles();
    ASSERT_GE(toggles.size(), 11u);
    // The last case returns to the first toggle, so the change is proved in both directions and
    // the services' text ends as it began.
    const struct {
        std::size_t toggle;
        const char* moreGames;
    } cases[] = {{1, "다른 게임"}, {9, "Другие игры"}, {0, "More games"}};
    for (const auto& c : cases) {
        Tap(ScreenOf(toggles[c.toggle]->gameObject()));
        EXPECT_EQ(services.Get("MoreGames"), c.moreGames);
    }
}

// However many languages the table offers, their toggles lie on the window's panel, under its title.
TEST_F(ShellWindowsTest, EveryLanguageOfTheListLiesOnItsPanel) {
    StartGame(10);
    TapPath(StageMapSceneBuilder::kOptionButtonPath);
    TapPath("OptionWindow/Panel/LanguageButton");
    const auto* panel = Find("LanguageWindow/Panel/Body")->GetComponent<engine::UiElement>();
    const auto* title = Find("LanguageWindow/Panel/Title")->GetComponent<engine::UiElement>();
    const engine::Vector2 centre = panel->canvasPosition();
    // Positions are taken as element centres with y growing upwards, so a title at y 300 and 60
    // high would end at 270.
    const float titleBottom = title->canvasPosition().y - title->size.y / 2;
    const auto& toggles = Map()->Language()->Toggles();
    ASSERT_EQ(toggles.size(), 12u);
    for (const ToggleButton* t : toggles) {
        SCOPED_TRACE(t->gameObject().FindChild("Label")->GetComponent<engine::Text>()->text());
        const auto* ui = t->GetComponent<engine::UiElement>();
        const engine::Vector2 at = ui->canvasPosition();
        EXPECT_GE(at.x - ui->size.x / 2, centre.x - panel->size.x / 2);
        EXPECT_LE(at.x + ui->size.x / 2, centre.x + panel->size.x / 2);
        EXPECT_GE(at.y - ui->size.y / 2, centre.y - panel->size.y / 2);
        // The upper limit is the title's lower edge, not the panel's top: a toggle covering the
        // title would still lie on the panel.
        EXPECT_LE(at.y + ui->size.y / 2, titleBottom);
    }
}

TEST_F(ShellWindowsTest, TheMapsSwitchesAndTheOptionsShowAndChangeOneSoundSetting) {
    StartGame(10);
    TapPath(StageMapSceneBuilder::kSoundButtonPath);
    EXPECT_FALSE(Gm()->settings.soundFx_);
    TapPath(StageMapSceneBuilder::kOptionButtonPath);
    // Sprites are compared by pointer, so the expected one has to come from the same sprite
    // library that the switches draw from.
    auto icon = [this](const char* path) {
        return Find(path)->FindChild("Icon")->GetComponent<engine::Image>()->sprite();
    };
    EXPECT_EQ(icon("OptionWindow/Panel/SoundButton"), engine::SpriteLibrary::Get(SpriteNames::kIconSoundOff));
    // Sound goes back on and music goes off, leaving the two settings opposite, so switches wired
    // to the wrong setting would show.
    TapPath("OptionWindow/Panel/SoundButton");
    TapPath("OptionWindow/Panel/MusicButton");
    EXPECT_TRUE(Gm()->settings.soundFx_);
    EXPECT_FALSE(Gm()->settings.music_);
    BackKey();
    // The back key has already run one frame; this second one gives the map's own switches time to
    // show what was changed in the window.
    Runner().StepFrame();
    EXPECT_EQ(icon(StageMapSceneBuilder::kSoundButtonPath), engine::SpriteLibrary::Get(SpriteNames::kIconSoundOn));
    EXPECT_EQ(icon(StageMapSceneBuilder::kMusicButtonPath), engine::SpriteLibrary::Get(SpriteNames::kIconMusicOff));
}

TEST_F(ShellWindowsTest, ARewardedVideoPlaysItsClipThenPaysAndTheRationRunsOut) {
    StartGame(10);
    // The clock stands still while the clips play, so no part of the ration can refill between
    // videos and the countdown below is exact.
    engine::Calendar::SetFixed({2026, 5, 4, 10, 0, 0, 0});
    TapPath(StageMapSceneBuilder::kShopButtonPath);
    RewardAdsButton* video = Map()->Shop()->RewardButton();
    const int reward = Gm()->FirebaseCfg().RewardAdAmount;
    for (int watched = 1; watched <= 3; ++watched) {
        SCOPED_TRACE(watched);
        // The button is not ready at once after a video, so each pass waits up to two seconds for
        // it.
        ASSERT_TRUE(Runner().RunUntil([video] { return video->IsEnabled(); }, 2));
        // Gold is read anew on each pass, so the check after the clip measures a single reward.
        const int gold = Gm()->Player().Gold();
        TapPath("ShopWindow/Panel/RewardAdsButton");
        // The ration starts at three, so it reads 2, 1 and 0 after the three taps.
        EXPECT_EQ(Gm()->Player().AccumAdsCount(), 3 - watched) << "spent before it plays";
        ASSERT_NE(HouseAd(HouseAdsSdk::kVideoName), nullptr);
        // Stops half a second before the clip's end; the one-second run that follows passes the
        // end by the same margin.
        Runner().RunFor(HouseAdsSdk::kVideoSeconds - 0.5);
        EXPECT_EQ(Gm()->Player().Gold(), gold) << "nothing before the clip ends";
        Runner().RunFor(1);
        EXPECT_EQ(HouseAd(HouseAdsSdk::kVideoName), nullptr);
        EXPECT_EQ(Gm()->Player().Gold(), gold + reward);
    }
    engine::Calendar::SetFixed({2026, 5, 4, 10, 0, 1, 0});  // a second after the first video
    // Six seconds is well past the two allowed above for the button to become ready, so a disabled
    // button now means a spent ration, not a video still loading.
    Runner().RunFor(6);
    EXPECT_FALSE(video->IsEnabled());
    // The first video was spent at 10:00:00, so its refill falls due at 10:10:00; at 10:00:01 that
    // leaves 09:59.
    EXPECT_EQ(video->Timer()->text(), "09:59") << "the first refill is just under ten minutes away";
    // Drops the fixed time so that it does not stay in force after this test.
    engine::Calendar::SetSource(nullptr);
}

TEST_F(ShellWindowsTest, WithAdsOffThereIsNoBannerButVideosStillPay) {
    StartGame(10);
    EXPECT_NE(HouseAd(HouseAdsSdk::kBannerName), nullptr) << "the map shows the banner";
    Gm()->AdsMng()->RemoveAds();
    // The banner may take some frames to go, so its absence is awaited for up to a second.
    EXPECT_TRUE(Runner().RunUntil([this] { return HouseAd(HouseAdsSdk::kBannerName) == nullptr; }, 1));
    ASSERT_NE(Revisit(), nullptr);
    EXPECT_EQ(HouseAd(HouseAdsSdk::kBannerName), nullptr);
    Gm()->AdsMng()->CreateFullScreenPopup([] {});
    // One frame is what an interstitial needs to load when adverts are on, so the refusal that
    // follows comes from adverts being off and not from asking too early.
    Runner().StepFrame();
    EXPECT_FALSE(Gm()->AdsMng()->ShowGameOver());
    const int gold = Gm()->Player().Gold();
    ASSERT_TRUE(Runner().RunUntil([this] { return Gm()->AdsMng()->IsRewardVideoLoad(); }, 1));
    EXPECT_TRUE(Gm()->AdsMng()->ShowRewardVideo());
    // Half a second beyond the clip's length lets it end and pay.
    Runner().RunFor(HouseAdsSdk::kVideoSeconds + 0.5);
    EXPECT_EQ(Gm()->Player().Gold(), gold + Gm()->FirebaseCfg().RewardAdAmount);
}

TEST_F(ShellWindowsTest, AnInterstitialClosesOnATapOrByItselfAndTellsSoAFrameLater) {
    StartGame(10);
    AdsManager* ads = Gm()->AdsMng();
    for (const bool tap : {true, false}) {
        SCOPED_TRACE(tap ? "tapped" : "left alone");
        // The callback writes to this local by reference, so it has to run within the same pass;
        // the final count confirms that it did.
        int closed = 0;
        ads->CreateFullScreenPopup([&closed] { ++closed; });
        EXPECT_FALSE(ads->ShowGameOver()) << "not loaded in the frame it was asked for";
        Runner().StepFrame();
        ASSERT_TRUE(ads->ShowGameOver());
        ASSERT_NE(HouseAd(HouseAdsSdk::kInterstitialName), nullptr);
        if (tap) {
            // This is the middle of a 720 by 1280 screen. The tap runs a frame itself, after which
            // the advert must already be gone.
            Tap({360, 640});
        } else {
            // Stops a tenth of a second short of the advert's own end; the next run of 0.2 goes a
            // tenth past it.
            Runner().RunFor(HouseAdsSdk::kInterstitialSeconds - 0.1);
            EXPECT_EQ(closed, 0);
            Runner().RunFor(0.2);
        }
        EXPECT_EQ(HouseAd(HouseAdsSdk::kInterstitialName), nullptr);
        // The advert disappears first and reports its closing up to a frame later, so the count is
        // read only after this frame. Exactly 1 also rules out a second call.
        Runner().StepFrame();
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(ShellWindowsTest, TheAchievementAndLeaderboardButtonsListWhatTheComputersServicesHold) {
    namespace api = larkspur::fennel::api;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "deepfold-shell-board";
    // Clears what an interrupted earlier run may have left, since stored achievements would break
    // the empty-board check.
    std::filesystem::remove_all(dir);
    api::ServiceOptions options;
    options.cloudDir = dir / "cloud";
    options.profileDir = dir / "profile";
    // Has to be set before the game starts, because the fixture calls it just before the entry
    // scene loads. The options are captured by value.
    prepare_ = [options] { api::Services::Use(api::ServiceKind::Desktop, options); };
    StartGame(10);
    auto* board = engine::FindObjectOfType<ServiceBoardWindow>();
    ASSERT_NE(board, nullptr);

    TapPath(StageMapSceneBuilder::kAchievementButtonPath);
    ASSERT_TRUE(board->IsActive());
    EXPECT_EQ(board->Shown(), 0);
    EXPECT_TRUE(Find("GameCenterBoard/Panel/Empty")->activeSelf());
    BackKey();
    EXPECT_FALSE(board->IsActive());

    api::GameCenter::AchievementUnlock("deepfold.first_clear");
    api::GameCenter::AchievementSteps("deepfold.gems", 40, 100);
    api::GameCenter::SubmitScore("deepfold.leaderboard.totalscore", 1234);
    // The board was closed while the services changed, so reopening it must show their present
    // contents.
    TapPath(StageMapSceneBuilder::kAchievementButtonPath);
    ASSERT_EQ(board->Shown(), 2);
    // Rows count from zero: row 1 with "Value" reads GameCenterBoard/Panel/Row1/Value.
    auto row = [this](int i, const char* part) {
        return Find(("GameCenterBoard/Panel/Row" + std::to_string(i) + "/" + part).c_str())
            ->GetComponent<engine::Text>()
            ->text();
    };
    EXPECT_EQ(row(0, "Name"), "deepfold.first_clear");
    EXPECT_EQ(row(0, "Value"), UiTranslator::GetString("board.unlocked"));
    EXPECT_EQ(row(1, "Value"), "40/100");
    TapPath("GameCenterBoard/Panel/CloseButton");
    TapPath(StageMapSceneBuilder::kRankingButtonPath);
    // Achievements and rankings share this one board, so the count falling from 2 to 1 shows that
    // the earlier rows do not linger.
    ASSERT_EQ(board->Shown(), 1);
    EXPECT_EQ(row(0, "Value"), "1234");
    EXPECT_EQ(Find("GameCenterBoard/Panel/Title")->GetComponent<engine::Text>()->text(),
              UiTranslator::GetString("board.leaderboards"));
    std::filesystem::remove_all(dir);
}

TEST_F(ShellWindowsTest, TheBannerHasItsRoomBelowTheFooterAndWithAdsOffTheMapTakesIt) {
    using larkspur::fennel::util::BannerAdArea;
    StartGame(10);
    // Canvas coordinates have their origin at the centre, so a canvas 1280 high has its bottom
    // edge at -640.
    const float screenBottom = -StageMapSceneBuilder::CanvasHeight() / 2;
    // Looks the view up on every call, so it also measures the new map after the revisit.
    auto viewBottom = [this] {
        const auto* view = Find(StageMapSceneBuilder::kScrollViewPath)->GetComponent<engine::UiElement>();
        return view->canvasPosition().y - view->size.y / 2;
    };
    // The footer's edge is worked out from one of its buttons, which holds only while that button
    // sits at the footer's mid-height.
    auto footerBottom = [this] {
        const auto* button = Find(StageMapSceneBuilder::kCurrentStageButtonPath)->GetComponent<engine::UiElement>();
        return button->canvasPosition().y - StageMapSceneBuilder::kFooterHeight / 2;
    };
    auto* area = Map()->gameObject().GetComponent<BannerAdArea>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->Active());
    EXPECT_EQ(area->BannerHeight(), StageMapSceneBuilder::kBannerHeight);
    // The top edge of the banner's strip: with a bottom at -640 and a strip 100 high it would be
    // -540.
    const float room = screenBottom + StageMapSceneBuilder::kBannerHeight;
    EXPECT_FLOAT_EQ(footerBottom(), room) << "the footer sits on the room";
    EXPECT_FLOAT_EQ(viewBottom(), room + StageMapSceneBuilder::kFooterHeight) << "the stages end at the footer";
    const engine::GameObject* banner = HouseAd(HouseAdsSdk::kBannerName);
    ASSERT_NE(banner, nullptr);
    const auto* drawn = banner->GetComponent<engine::UiElement>();
    EXPECT_GE(drawn->canvasPosition().y - drawn->size.y / 2, screenBottom);
    EXPECT_LE(drawn->canvasPosition().y + drawn->size.y / 2, room) << "nothing of the map under the banner";

    // The profile's flag and the advert manager are both switched before the revisit, so the new
    // map is built with adverts already off.
    Gm()->Player().SetRemoveAds(true);
    Gm()->AdsMng()->RemoveAds();
    ASSERT_NE(Revisit(), nullptr);
    // The earlier area belonged to the old map, so it is fetched again.
    area = Map()->gameObject().GetComponent<BannerAdArea>();
    EXPECT_FALSE(area->Active());
    EXPECT_FALSE(Find(StageMapSceneBuilder::kBannerAreaPath)->activeSelf());
    EXPECT_FLOAT_EQ(footerBottom(), screenBottom) << "with no banner the map reaches the screen's edge";
    EXPECT_FLOAT_EQ(viewBottom(), screenBottom + StageMapSceneBuilder::kFooterHeight);
}

TEST_F(ShellWindowsTest, TheOptionsShowTheCloudButtonsOfTheirPlatform) {
    StartGame(10);
    struct Case {
        engine::RuntimePlatform platform;
        const char* name;
        bool savedGames;  // save and load by hand, with the last save's time
        bool mirror;      // the key/value mirror's switch
    };
    const Case cases[] = {
        {engine::RuntimePlatform::Android, "Android", true, false},
        {engine::RuntimePlatform::IPhonePlayer, "iOS", false, true},
        {engine::RuntimePlatform::LinuxPlayer, "a computer", true, false},
    };
    // The platform outlives a single window or case, so the original is kept and put back after
    // the loop.
    const engine::RuntimePlatform was = engine::Application::Platform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The platform changes while the options are closed and the map is not rebuilt, so the
        // window must choose its buttons on opening.
        engine::Application::SetPlatform(c.platform);
        TapPath(StageMapSceneBuilder::kOptionButtonPath);
        ASSERT_TRUE(Map()->Options()->IsActive());
        for (const char* path : {"OptionWindow/Panel/CloudSaveButton", "OptionWindow/Panel/CloudLoadButton",
                                 "OptionWindow/Panel/SavedTime"}) {
            // Visibility through the whole hierarchy is checked, so a button hidden by way of its
            // parent counts as hidden too.
            EXPECT_EQ(Find(path)->activeInHierarchy(), c.savedGames) << path;
        }
        EXPECT_EQ(Find("OptionWindow/Panel/CloudMirror")->activeInHierarchy(), c.mirror);
        TapPath("OptionWindow/Panel/CloseButton");
    }
    engine::Application::SetPlatform(was);
}

TEST_F(ShellWindowsTest, TheRatingPromptsAnswersAreKeptInTheProfile) {
    StartGame(10);
    struct Case {
        const char* button;
        bool rating;
        // A running total across the cases, not the refusals of one case.
        int refused;
    };
    // A no, then a yes, then a no again: the yes stays, every no is counted.
    const Case cases[] = {{"RatingWindow/Panel/NoButton", false, 1},
                          {"RatingWindow/Panel/YesButton", true, 1},
                          {"RatingWindow/Panel/NoButton", true, 2}};
    // Opened once for all cases; each answer closes only the prompt, leaving the rating button
    // ready for the next.
    TapPath(StageMapSceneBuilder::kOptionButtonPath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TapPath("OptionWindow/Panel/RatingButton");
        ASSERT_TRUE(Map()->Rating()->IsActive());
        TapPath(c.button);
        EXPECT_FALSE(Map()->Rating()->IsActive());
        EXPECT_TRUE(Map()->Options()->IsActive()) << "the options stay under it";
        EXPECT_EQ(Gm()->Player().Rating(), c.rating);
        EXPECT_EQ(Gm()->Player().RatingMng().RefuseCount(), c.refused);
        const std::string stored = engine::PlayerPrefs::GetString("player");
        // Both keys are searched for as one fragment, so their order and the lack of spaces
        // matter: the last case looks for "rating":true,"refusecount":2.
        EXPECT_NE(stored.find(std::string(R"("rating":)") + (c.rating ? "true" : "false") +
                              R"(,"refusecount":)" + std::to_string(c.refused)),
                  std::string::npos)
            << stored;
    }
}

}  // namespace
