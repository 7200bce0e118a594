// The language window: a toggle per enabled language of the language table, two to a row, the
// current one on. Choosing one re-translates every text on the screen at once.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class AudioSource;
class GridLayout;
class Template;
}  // namespace engine
class ToggleButton;
class UiTranslator;

class LanguageSelectWindow : public engine::Component {
public:
    using TranslatorSource = std::function<std::vector<UiTranslator*>()>;

    int contentColumns_ = 2;
    float languageToggleHeight_ = 80;

    void SetPanel(engine::GameObject* panel) { panel_ = panel; }
    void SetContent(engine::GridLayout* content, const engine::Template* toggle) {
        content_ = content;
        toggleButtonPref_ = toggle;
    }
    // The screen whose texts a choice renews (the map installs itself).
    void SetTranslatorSource(TranslatorSource source) { uiTranslatorManager_ = std::move(source); }
    void SetButtonClickSound(engine::AudioSource* sound) { buttonClickSound_ = sound; }
    // Run after a choice, for texts that are made from a key and a value (not a translator's own).
    std::vector<std::function<void()>> languageChanged;

    void WindowShowHide(bool show);
    bool IsActive() const;
    void Init();
    void Clear();
    void OnLanguageToggleButtonClick(int lanCode);

    const std::vector<ToggleButton*>& Toggles() const { return languageBtnList_; }

private:
    engine::GameObject* panel_ = nullptr;
    engine::GridLayout* content_ = nullptr;
    const engine::Template* toggleButtonPref_ = nullptr;
    TranslatorSource uiTranslatorManager_;
    engine::AudioSource* buttonClickSound_ = nullptr;
    std::vector<ToggleButton*> languageBtnList_;
};
