// The player's gold on the item bar, with a caution that blinks the first time an item falls back
// to gold.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class GameStageGold : public engine::Component {
public:
    void SetTexts(engine::Text* gold, engine::Text* caution) {
        txtGold_ = gold;
        txtCaution_ = caution;
    }

    void Show(int gold, bool caution);

private:
    engine::Routine Caution();
    void ShowCaution(bool on);

    engine::Text* txtGold_ = nullptr;
    engine::Text* txtCaution_ = nullptr;
    bool showCaution_ = false;  // the blink ran once in this screen; never cleared
};
