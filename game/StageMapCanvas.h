// The stage map screen's root: the scrolling stages, the gold, the current-stage and development
// buttons, the brief, tip, shop and options windows, the fade-in and the quit window on the back key.
#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class BriefWindow;
class LanguageSelectWindow;
class OptionWindow;
class RatingWindow;
class ShopBackground;
class SvShortcutManager;
class TipWindow;
class UiTranslator;

namespace larkspur::fennel::extensions {
class PopupBase;
}

class StageMapCanvas : public engine::Component {
public:
    static constexpr double kUpdateUiInterval = 0.1;  // seconds between two refreshes of the gold

    // Scene set-up.
    void SetShortcutManager(SvShortcutManager* mng) { svShortcutMng = mng; }
    void SetGoldText(engine::Text* gold) { goldCount_ = gold; }
    // The development build's level-up button and the label it writes the level into.
    void SetLevelUpButton(engine::Button* button, engine::Text* label) {
        btnLevelUp_ = button;
        levelUpLabel_ = label;
    }
    void SetBriefWindow(BriefWindow* brief) { briefWndMng_ = brief; }
    void SetTipWindow(TipWindow* tip) { tipWnd_ = tip; }
    void SetQuitWindow(larkspur::fennel::extensions::PopupBase* quit) { quitWindow_ = quit; }
    void SetShopWindow(ShopBackground* shop) { shopBackground_ = shop; }
    void SetOptionWindows(OptionWindow* options, LanguageSelectWindow* language, RatingWindow* rating) {
        optionWindow_ = options;
        languageWindow_ = language;
        ratingWindow_ = rating;
    }
    void SetFadeInPanel(engine::GameObject* panel) { fadeInPanel_ = panel; }
    void SetButtonClickSound(engine::AudioSource* sound) { buttonClickSound_ = sound; }

    SvShortcutManager* ShortcutManager() const { return svShortcutMng; }
    BriefWindow* Brief() const { return briefWndMng_; }
    TipWindow* Tip() const { return tipWnd_; }
    ShopBackground* Shop() const { return shopBackground_; }
    OptionWindow* Options() const { return optionWindow_; }
    LanguageSelectWindow* Language() const { return languageWindow_; }
    RatingWindow* Rating() const { return ratingWindow_; }
    engine::Text* GoldText() const { return goldCount_; }
    engine::Text* LevelUpLabel() const { return levelUpLabel_; }
    engine::GameObject* FadeInPanel() const { return fadeInPanel_; }

    void UiInit();
    // Selects nothing itself: initialises the brief for the selected stage and shows it.
    void OpenBriefWindow();
    // The translators of the texts shown now (hidden windows left out), for the language window.
    std::vector<UiTranslator*> GetAllUiTranslator() const;

    void ShowShopWindow();

    // Button handlers.
    void OnBackButtonPress();
    void OnGoldButtonClick();
    void OnShopButtonClick();
    void OnOptionButtonClick();
    void OnAchievementButtonClick();
    void OnRankingButtonClick();
    void OnMoreGamesButtonClick();
    void OnCurrentStageButtonClick();
    // Development build only; elsewhere they do nothing.
    void OnInitDataButtonClick();
    void OnLevelUpButtonClick();
    void OnGoldUpButtonClick();

    void PlayButtonClickSound();

protected:
    void Start() override;

private:
    engine::Routine UpdateUI();

    SvShortcutManager* svShortcutMng = nullptr;
    engine::Text* goldCount_ = nullptr;
    engine::Button* btnLevelUp_ = nullptr;
    engine::Text* levelUpLabel_ = nullptr;
    BriefWindow* briefWndMng_ = nullptr;
    TipWindow* tipWnd_ = nullptr;
    ShopBackground* shopBackground_ = nullptr;
    OptionWindow* optionWindow_ = nullptr;
    LanguageSelectWindow* languageWindow_ = nullptr;
    RatingWindow* ratingWindow_ = nullptr;
    larkspur::fennel::extensions::PopupBase* quitWindow_ = nullptr;
    engine::GameObject* fadeInPanel_ = nullptr;
    engine::AudioSource* buttonClickSound_ = nullptr;
};
