/*
 * Walks the translators found below its object and sets the text beside each one to the string for
 * that translator's key, passing over translators without a text.
 */
#include "game/LoadingCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tables/UiTranslator.h"

void LoadingCanvas::Start() {
    for (UiTranslator* t : gameObject().GetComponentsInChildren<UiTranslator>(true))
        if (auto* text = t->gameObject().GetComponent<engine::Text>())
            text->SetText(UiTranslator::GetString(t->KeyString()));
}
