/*
 * Fills a grid with language toggles each time the window is shown and carries a choice through to
 * the settings, the toggles and the visible texts. The panel must be set before the window is
 * shown; without the content grid or the toggle template no toggles are made. The toggle list is
 * shared by building, clearing and choosing.
 */
#include "game/LanguageSelectWindow.h"

#include <cassert>

#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/ui/GridLayout.h"
#include "game/GameManager.h"
#include "game/ToggleButton.h"
#include "tables/UiTranslator.h"

void LanguageSelectWindow::WindowShowHide(bool show) {
    assert(panel_ && "the language window needs its panel");
    panel_->SetActive(show);
    if (show)
        Init();
}

bool LanguageSelectWindow::IsActive() const { return panel_ && panel_->activeInHierarchy(); }

void LanguageSelectWindow::Init() {
    // Every showing comes through here, so without this the old toggles would stay beside the new
    // ones.
    Clear();
    if (!content_ || !toggleButtonPref_)
        return;
    GameManager* gm = GameManager::Instance();
    std::vector<const LanguageData*> enabled;
    for (const LanguageData& l : gm->LanguageTbl().LanguageList())
        if (l.enable_)
            enabled.push_back(&l);
    const int n = static_cast<int>(enabled.size());
    // At least one column keeps the division below defined. Rows round up: five languages in two
    // columns give (5 + 1) / 2 = 3 rows, 240 high with toggles of 80.
    const int columns = std::max(1, contentColumns_);
    // The panel hangs from its parent's origin: its top edge stays there.
    content_->size.y = static_cast<float>((n + columns - 1) / columns) * languageToggleHeight_;
    const engine::Vector3 at = content_->transform().localPosition();
    content_->transform().SetLocalPosition({at.x, -content_->size.y / 2, at.z});
    for (const LanguageData* l : enabled) {
        engine::GameObject* go = engine::Instantiate(*toggleButtonPref_, &content_->gameObject());
        go->SetActive(true);
        go->transform().SetLocalScale(engine::Vector3::One());
        auto* toggle = go->GetComponent<ToggleButton>();
        assert(toggle && "the language toggle template carries a ToggleButton");
        toggle->Init(this, l->language_, l->code_);
        toggle->SetIsOn(l->code_ == gm->settings.language_);
        languageBtnList_.push_back(toggle);
    }
    content_->Arrange();
}

void LanguageSelectWindow::Clear() {
    for (ToggleButton* t : languageBtnList_)
        t->gameObject().Destroy();
    languageBtnList_.clear();
}

void LanguageSelectWindow::OnLanguageToggleButtonClick(int lanCode) {
    if (buttonClickSound_)
        buttonClickSound_->Play();
    // The language changes first, so that the translators and callbacks below already work with
    // the new one.
    GameManager::Instance()->SetLanguage(lanCode);
    // One group: the chosen toggle alone is on.
    for (ToggleButton* t : languageBtnList_)
        t->SetIsOn(t->LanguageCode() == lanCode);
    if (uiTranslatorManager_)
        for (UiTranslator* t : uiTranslatorManager_())
            t->Translate();
    // Empty entries are skipped because calling an empty std::function throws.
    for (const auto& changed : languageChanged)
        if (changed)
            changed();
}
