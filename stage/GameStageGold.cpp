/*
 * Writes the gold with comma separators and runs the caution text, touching either text only when
 * it would change.
 */
#include "stage/GameStageGold.h"

#include "engine/core/GameObject.h"
#include "engine/core/Waits.h"
#include "util/UtilityFunctions.h"

void GameStageGold::ShowCaution(bool on) {
    if (txtCaution_ && txtCaution_->gameObject().activeSelf() != on)
        txtCaution_->gameObject().SetActive(on);
}

void GameStageGold::Show(int gold, bool caution) {
    if (!caution) {
        ShowCaution(false);
    } else if (!showCaution_) {
        // Set before the routine starts, so later calls with caution on cannot start a second
        // blink.
        showCaution_ = true;
        StartRoutine(Caution());
    }
    if (txtGold_) {
        std::string s = UtilityFunctions::ConvIntToCommaFormatNumber(gold);
        if (txtGold_->text() != s)
            txtGold_->SetText(std::move(s));
    }
}

// Five rounds of 1.0 s on and 0.2 s off, about 6 s, then the text stays on.
engine::Routine GameStageGold::Caution() {
    for (int i = 0; i < 5; ++i) {
        ShowCaution(true);
        co_await engine::WaitForSeconds(1.0);
        ShowCaution(false);
        co_await engine::WaitForSeconds(0.2);
    }
    ShowCaution(true);
}
