// The options window (map, and the stage's pause window): sound and music, the language list,
// cloud save and load with the time of the last save, the cloud-mirror switch, achievements,
// leaderboard, and the store's rating and more-games pages.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class AudioSource;
class Image;
class Text;
struct Sprite;
}  // namespace engine
class LanguageSelectWindow;
class RatingWindow;

class OptionWindow : public engine::Component {
public:
    struct Icon {
        engine::Image* image = nullptr;
        const engine::Sprite* on = nullptr;
        const engine::Sprite* off = nullptr;
    };

    void SetPanel(engine::GameObject* panel) { panel_ = panel; }
    void SetLanguageWindow(LanguageSelectWindow* w) { languageWindow_ = w; }
    // The rating button asks first; the prompt's yes opens the store page where there is one.
    void SetRatingWindow(RatingWindow* w) { ratingWindow_ = w; }
    void SetIcons(Icon soundFx, Icon music, Icon iCloud) {
        soundFxIcon_ = soundFx;
        musicIcon_ = music;
        iCloudIcon_ = iCloud;
    }
    void SetSavedTimeText(engine::Text* t) { savedTime_ = t; }
    void SetWaitAnimation(engine::GameObject* w) { waitAni_ = w; }
    // Buttons that need the store's promotion tool: shown only where it exists.
    void SetPromotionButtons(std::vector<engine::GameObject*> buttons) { promotionButtons_ = std::move(buttons); }
    // What only one platform has: Android's saved games, started by hand, and iOS's key/value mirror
    // with its switch.
    void SetPlatformObjects(std::vector<engine::GameObject*> showAndroid, std::vector<engine::GameObject*> showIOS) {
        showAndroid_ = std::move(showAndroid);
        showIOS_ = std::move(showIOS);
    }
    void SetButtonClickSound(engine::AudioSource* sound) { buttonClickSound_ = sound; }

    void WindowShowHide(bool show);
    bool IsActive() const;
    void Init();
    void UpdateButtonImage();
    void ShowHideUiObjects();
    // "option.savedate: yy/MM/dd HH:mm:ss" of the settings' last cloud save; empty for none.
    void UpdateSavedTime();

    void OnSoundFxButtonClick();
    void OnMusicButtonClick();
    void OnLanguageButtonClick();
    void OnCloudSaveButtonClick();
    void OnCloudLoadButtonClick();
    void OnAchieveButtonClick();
    void OnRankButtonClick();
    void OnMoreGamesButtonClick();
    void OnRatingButtonClick();
    void OnICloudButtonClick();
    void OnCloudSaveComplete();
    void OnCloudLoadComplete();

    bool Waiting() const { return waitAni_ && waitAni_->activeSelf(); }
    engine::Text* SavedTimeText() const { return savedTime_; }

    static std::string SavedTimeLine(std::int64_t packed);

private:
    void PlayClick();
    void ShowWait(bool show);
    // Hiding the panel drops the cloud callbacks, so a late answer updates nothing on screen.
    void OnPanelHidden();

    engine::GameObject* panel_ = nullptr;
    LanguageSelectWindow* languageWindow_ = nullptr;
    RatingWindow* ratingWindow_ = nullptr;
    Icon soundFxIcon_, musicIcon_, iCloudIcon_;
    engine::Text* savedTime_ = nullptr;
    engine::GameObject* waitAni_ = nullptr;
    std::vector<engine::GameObject*> promotionButtons_;
    std::vector<engine::GameObject*> showAndroid_;
    std::vector<engine::GameObject*> showIOS_;
    engine::AudioSource* buttonClickSound_ = nullptr;
};
