#include "tables/UiTranslator.h"

#include "engine/ui/Text.h"
#include "game/GameManager.h"

std::string UiTranslator::GetString(std::string_view keyString, int lc) {
    GameManager* gm = GameManager::Instance();
    // Tools that draw a screen without a running game still get a readable label.
    if (!gm)
        return std::string(keyString);
    if (lc == 0)
        lc = gm->settings.language_;
    std::string text = gm->TextMng().GetText(lc, keyString);
    if (text.empty())
        text = gm->TextMng().GetText(gm->settings.defaultLanguage_, keyString);
    return text.empty() ? std::string(keyString) : text;
}

void UiTranslator::Translate() {
    auto* text = GetComponent<engine::Text>();
    if (!text || keyString_.empty())
        return;
    // Before the manager has read the text table, the text the screen was built with stands: a
    // key is no word for a player.
    if (GameManager* gm = GameManager::Instance(); gm && gm->TextMng().Root().Children().empty())
        return;
    text->SetText(GetString(keyString_, 0));
}
