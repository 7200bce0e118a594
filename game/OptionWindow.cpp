/*
 * Turns button clicks into changed settings, cloud requests and calls to the platform's services,
 * and draws the icons and the last-save line from the game manager's settings. Showing the panel
 * refreshes all of it, so changes made while the window was closed appear. A cloud save or load
 * raises the wait animation, hands the game manager a callback and ends in the matching complete
 * handler. Hiding the panel clears the handlers and the animation. The widgets come from outside
 * through the setters and are not deleted here.
 */
#include "game/OptionWindow.h"

#include <cassert>

#include "engine/audio/AudioSource.h"
#include "engine/core/Calendar.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/LanguageSelectWindow.h"
#include "game/LoadSave.h"
#include "game/PackedDateTime.h"
#include "game/Promotion.h"
#include "game/RatingWindow.h"
#include "services/api/GameCenter.h"
#include "tables/UiTranslator.h"
#include "util/TextFormat.h"

namespace {

void Show(const OptionWindow::Icon& icon, bool on) {
    if (icon.image)
        icon.image->SetSprite(on ? icon.on : icon.off);
}

}  // namespace

// OnPanelHidden runs only when the panel goes from shown to hidden, so hiding a closed window
// leaves the cloud handlers alone. The panel has to be set before the first call.
void OptionWindow::WindowShowHide(bool show) {
    assert(panel_ && "the options window needs its panel");
    if (!show && panel_->activeSelf())
        OnPanelHidden();
    panel_->SetActive(show);
    if (show) {
        UpdateButtonImage();
        ShowHideUiObjects();
    }
}

bool OptionWindow::IsActive() const { return panel_ && panel_->activeInHierarchy(); }

void OptionWindow::Init() {
    UpdateButtonImage();
    ShowHideUiObjects();
}

// Draws from the settings rather than from state of its own, so a handler must change the setting
// first and call this afterwards.
void OptionWindow::UpdateButtonImage() {
    const GameManager::Settings& s = GameManager::Instance()->settings;
    Show(soundFxIcon_, s.soundFx_);
    Show(musicIcon_, s.music_);
    Show(iCloudIcon_, s.iCloudSave_);
}

void OptionWindow::ShowHideUiObjects() {
    // The window starts with the language list closed and no wait animation, whatever state it was
    // left in.
    if (languageWindow_)
        languageWindow_->WindowShowHide(false);
    ShowWait(false);
    // A computer counts as Android: its services answer as the Android bridges do.
    const bool iOS = engine::Application::Platform() == engine::RuntimePlatform::IPhonePlayer;
    // Unlike the single widgets, the entries of these lists are used without a null check, so they
    // must be real objects.
    for (engine::GameObject* o : showAndroid_)
        o->SetActive(!iOS);
    for (engine::GameObject* o : showIOS_)
        o->SetActive(iOS);
    for (engine::GameObject* b : promotionButtons_)
        b->SetActive(Promotion::Available());
    UpdateSavedTime();
}

// Zero means that nothing was saved yet and gives an empty line. For 2024-03-05 07:08:09 the year
// is cut to 2024 % 100 = 24 and the line ends in "24/03/05 07:08:09".
std::string OptionWindow::SavedTimeLine(std::int64_t packed) {
    if (packed == 0)
        return {};
    const engine::DateTime t = PackedDateTime::FromBinary(packed).ToDateTime();
    // A 24-hour clock: a 12-hour one without its AM/PM would not say which half of the day.
    return TextFormat::Format("{0}: {1:D2}/{2:D2}/{3:D2} {4:D2}:{5:D2}:{6:D2}", UiTranslator::GetString("option.savedate"),
                              t.year % 100, t.month, t.day, t.hour, t.minute, t.second);
}

void OptionWindow::UpdateSavedTime() {
    if (savedTime_)
        savedTime_->SetText(SavedTimeLine(GameManager::Instance()->settings.savedTime_));
}

void OptionWindow::PlayClick() {
    if (buttonClickSound_)
        buttonClickSound_->Play();
}

void OptionWindow::ShowWait(bool show) {
    if (waitAni_)
        waitAni_->SetActive(show);
}

void OptionWindow::OnSoundFxButtonClick() {
    PlayClick();
    GameManager* gm = GameManager::Instance();
    // The manager's setter gets the opposite of the current setting; the icon is redrawn after it
    // because it reads that same setting.
    gm->SetSoundFx(!gm->settings.soundFx_);
    UpdateButtonImage();
}

void OptionWindow::OnMusicButtonClick() {
    PlayClick();
    GameManager* gm = GameManager::Instance();
    gm->SetMusic(!gm->settings.music_);
    UpdateButtonImage();
}

void OptionWindow::OnLanguageButtonClick() {
    PlayClick();
    if (languageWindow_)
        languageWindow_->WindowShowHide(true);
}

void OptionWindow::OnCloudSaveButtonClick() {
    PlayClick();
    // The animation goes up before the request, so a callback that comes at once can still take it
    // down.
    ShowWait(true);
    // The callback holds a plain pointer to this window, so the window must stay alive for as long
    // as the callback can run.
    GameManager::Instance()->SaveToCloud([this] { OnCloudSaveComplete(); });
}

void OptionWindow::OnCloudLoadButtonClick() {
    PlayClick();
    ShowWait(true);
    GameManager::Instance()->LoadFromCloud([this] { OnCloudLoadComplete(); });
}

void OptionWindow::OnCloudSaveComplete() {
    ShowWait(false);
    // The current calendar time is stored as it stands and only marked as local. SavedTimeLine
    // converts nothing either, so the line shows the same clock reading. The setting is written
    // before UpdateSavedTime, which reads it.
    GameManager::Instance()->settings.savedTime_ =
        PackedDateTime::FromDateTime(engine::Calendar::Now(), DateKind::Local).ToBinary();
    UpdateSavedTime();
}

void OptionWindow::OnCloudLoadComplete() {
    ShowWait(false);
    GameManager* gm = GameManager::Instance();
    // Every screen shows the loaded progress.
    gm->ChangeScene(gm->CurrentScene(), SceneState::SS_StageMap);
}

void OptionWindow::OnAchieveButtonClick() {
    PlayClick();
    larkspur::fennel::api::GameCenter::ShowAchievements();
}

void OptionWindow::OnRankButtonClick() {
    PlayClick();
    const std::string& id = GameManager::ConstDefine().GameCenterScoreRankGoogle;
    // Without a leaderboard id the button does no more than click.
    if (!id.empty())
        larkspur::fennel::api::GameCenter::ShowLeaderboard(id);
}

void OptionWindow::OnMoreGamesButtonClick() {
    PlayClick();
    Promotion::OpenStoreDeveloperPage();
}

void OptionWindow::OnRatingButtonClick() {
    PlayClick();
    if (ratingWindow_)
        ratingWindow_->WindowShowHide(true);
}

void OptionWindow::OnICloudButtonClick() {
    GameManager* gm = GameManager::Instance();
    gm->settings.iCloudSave_ = !gm->settings.iCloudSave_;
    UpdateButtonImage();
}

void OptionWindow::OnPanelHidden() {
    if (LoadSave* ls = GameManager::Instance()->LoadSaveCtl()) {
        // Empty functions replace both handlers, as either a save or a load may be pending.
        ls->SetSaveCompleteHandler({});
        ls->SetLoadCompleteHandler({});
    }
    ShowWait(false);
}
