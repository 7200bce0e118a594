/*
 * Runs the stage map's screen: it prepares the windows, keeps the gold and level texts current and
 * answers the buttons. Start calls UiInit, which closes the windows and starts the UpdateUI loop,
 * and then opens the brief window if GameManager asks for it. Button handlers change no texts
 * themselves; a change of gold or level appears at the next pass of UpdateUI. The canvas's own
 * parts are checked for null, so a scene may leave some of them out.
 */
#include "game/StageMapCanvas.h"

#include "engine/core/Waits.h"
#include "engine/fx/Animator.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/GameManager.h"
#include "game/LoadSave.h"
#include "game/LanguageSelectWindow.h"
#include "game/OptionWindow.h"
#include "game/Promotion.h"
#include "game/RatingWindow.h"
#include "game/ShopBackground.h"
#include "game/SvShortcutManager.h"
#include "services/api/GameCenter.h"
#include "services/extensions/PopupBase.h"
#include "stage/BriefWindow.h"
#include "stage/TipWindow.h"
#include "tables/UiTranslator.h"
#include "util/TextFormat.h"
#include "util/UtilityFunctions.h"

namespace {
constexpr const char* kFadeInClip = "FadeIn";
}

void StageMapCanvas::Start() {
    if (fadeInPanel_) {
        fadeInPanel_->SetActive(true);
        if (auto* animator = fadeInPanel_->GetComponent<engine::Animator>())
            animator->Play(kFadeInClip);
    }
    // Has to come before the brief check, because UiInit hides the brief window.
    UiInit();
    GameManager* gm = GameManager::Instance();
    if (gm->DisplayStageBrief()) {
        // Uses the request up, so the next start of the map does not open the brief again.
        gm->SetDisplayStageBrief(false);
        OpenBriefWindow();
    }
}

void StageMapCanvas::UiInit() {
    GameManager* gm = GameManager::Instance();
    if (goldCount_)
        goldCount_->SetText("0");
    if (svShortcutMng)
        svShortcutMng->Init(gm->LastStageNumber(), gm->Player().Level());
    if (briefWndMng_)
        briefWndMng_->WindowShowHide(false);
    if (tipWnd_)
        tipWnd_->WindowShowHide(false);
    // Hiding the shop also stops its refresh routine.
    if (shopBackground_)
        shopBackground_->WindowShowHide(false);
    if (optionWindow_)
        optionWindow_->WindowShowHide(false);
    if (languageWindow_)
        languageWindow_->WindowShowHide(false);
    if (ratingWindow_)
        ratingWindow_->WindowShowHide(false);
    StartRoutine(UpdateUI());
}

// Polls for changes instead of being told of them, so a text can lag by up to kUpdateUiInterval.
// The level text is looked up anew on each pass and so follows a language change as well. The loop
// has no exit of its own.
engine::Routine StageMapCanvas::UpdateUI() {
    for (;;) {
        // Fetched again on each pass, so no reference is kept across the wait.
        const PlayerInfo& player = GameManager::Instance()->Player();
        if (goldCount_)
            goldCount_->SetText(UtilityFunctions::ConvIntToCommaFormatNumber(player.Gold()));
        if (levelUpLabel_)
            levelUpLabel_->SetText(TextFormat::Format(UiTranslator::GetString("map.levelup"), player.Level()));
        co_await engine::WaitForSeconds(kUpdateUiInterval);
    }
}

void StageMapCanvas::OpenBriefWindow() {
    if (!briefWndMng_)
        return;
    briefWndMng_->Init();
    briefWndMng_->WindowShowHide(true);
}

std::vector<UiTranslator*> StageMapCanvas::GetAllUiTranslator() const {
    // Only the texts the player can see now: a hidden window's texts are not on the screen.
    std::vector<UiTranslator*> active;
    // The false leaves out inactive objects; the enabled test then drops translators that are
    // switched off on active ones.
    for (UiTranslator* t : gameObject().GetComponentsInChildren<UiTranslator>(false))
        if (t->enabled())
            active.push_back(t);
    return active;
}

void StageMapCanvas::PlayButtonClickSound() {
    if (buttonClickSound_)
        buttonClickSound_->Play();
}

// Only brings up the quit window; nothing is closed or saved here.
void StageMapCanvas::OnBackButtonPress() {
    PlayButtonClickSound();
    if (quitWindow_)
        quitWindow_->Show();
}

void StageMapCanvas::ShowShopWindow() {
    if (shopBackground_)
        shopBackground_->WindowShowHide(true);
}

void StageMapCanvas::OnGoldButtonClick() {
    PlayButtonClickSound();
    ShowShopWindow();
}

void StageMapCanvas::OnShopButtonClick() {
    PlayButtonClickSound();
    ShowShopWindow();
}

void StageMapCanvas::OnOptionButtonClick() {
    PlayButtonClickSound();
    if (optionWindow_)
        optionWindow_->WindowShowHide(true);
}

void StageMapCanvas::OnAchievementButtonClick() {
    PlayButtonClickSound();
    larkspur::fennel::api::GameCenter::ShowAchievements();
}

void StageMapCanvas::OnRankingButtonClick() {
    PlayButtonClickSound();
    larkspur::fennel::api::GameCenter::ShowAllLeaderboards();
}

void StageMapCanvas::OnMoreGamesButtonClick() {
    PlayButtonClickSound();
    Promotion::OpenStoreDeveloperPage();
}

void StageMapCanvas::OnCurrentStageButtonClick() {
    PlayButtonClickSound();
    // The player's level serves as the current stage here.
    if (svShortcutMng)
        svShortcutMng->MoveToCurrentStage(GameManager::Instance()->Player().Level());
}

// Wipes the progress and quits, in development builds only; elsewhere it returns before the sound.
// The order matters: the starter items come after the item list is cleared, or the clearing would
// remove them. The save comes after all the resets, so the store holds the fresh state, and Quit
// comes last so that the save runs first.
void StageMapCanvas::OnInitDataButtonClick() {
    if (!engine::Application::IsDevelopmentBuild())
        return;
    PlayButtonClickSound();
    GameManager* gm = GameManager::Instance();
    engine::PlayerPrefs::DeleteAll();
    gm->Player().Clear();
    gm->PlayerRecordList().clear();
    gm->PlayerItemList().clear();
    gm->GrantStarterItems();
    gm->QuestMng().Accumulate().Clear();
    if (LoadSave* ls = gm->LoadSaveCtl())
        ls->SaveToLocalFile();
    engine::Application::Quit();
}

// Development builds only: raises the level by one, so level 4 becomes 5. The label follows at the
// next UpdateUI pass.
void StageMapCanvas::OnLevelUpButtonClick() {
    if (!engine::Application::IsDevelopmentBuild())
        return;
    PlayButtonClickSound();
    PlayerInfo& player = GameManager::Instance()->Player();
    player.SetLevel(player.Level() + 1);
}

// Development builds only: adds 100 gold. The gold text follows at the next UpdateUI pass, and an
// open shop at its own next refresh, which may unblock goods.
void StageMapCanvas::OnGoldUpButtonClick() {
    if (!engine::Application::IsDevelopmentBuild())
        return;
    PlayButtonClickSound();
    GameManager::Instance()->Player().AddGold(100);
}
