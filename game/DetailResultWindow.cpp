/*
 * Turns an attempt's numbers into text for the fields that have been set, and switches the panel
 * on or off.
 */
#include "game/DetailResultWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "util/TextFormat.h"

namespace {

// A field that was not set is skipped, so a layout may leave some out.
void Show(engine::Text* text, std::string value) {
    if (text)
        text->SetText(std::move(value));
}

}  // namespace

std::string DetailResultWindow::FormatElapsed(int elapsTick) {
    const int minutes = elapsTick / 60000;
    // 605007 ms gives 10 minutes and 605 - 600 = 5 seconds: "10:05.007".
    const int seconds = elapsTick / 1000 - minutes * 60;
    return TextFormat::Format("{0}:{1:D2}.{2:D3}", minutes, seconds, elapsTick % 1000);
}

void DetailResultWindow::SetDetailResult(const StageResultInfo& pr) {
    Show(tapValue_, std::to_string(pr.clickCount_));
    Show(timeValue_, FormatElapsed(pr.elapsTick_));
    Show(jewelValue_, std::to_string(pr.findGem_));
    Show(mineValue_, std::to_string(pr.findMine_));
    Show(explosionValue_, std::to_string(pr.explodeMine_));
}

engine::GameObject* DetailResultWindow::Panel() const { return panel_ ? panel_ : &gameObject(); }

void DetailResultWindow::WindowShowHide(bool show) { Panel()->SetActive(show); }

// Also false while a parent object is inactive.
bool DetailResultWindow::IsActive() const { return Panel()->activeInHierarchy(); }
