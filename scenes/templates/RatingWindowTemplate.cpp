/*
 * Fills the common window frame with a star picture, a sentence and two answer buttons, then ties
 * them to a RatingWindow on the frame's root. Yes and no each have their own handler; the close
 * button and the back key both just hide the window.
 */
#include "scenes/templates/RatingWindowTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/RatingWindow.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/WindowFrame.h"

RatingWindow* RatingWindowTemplate::Build(engine::GameObject* canvasObj) {
    const WindowFrame::Parts w = WindowFrame::Build(canvasObj, kName, "rating.title", {600, 500});
    UiBuild::Picture(*UiBuild::Node("Stars", w.panel, 0, 70), SpriteNames::kStars[3], {300, 100});
    UiBuild::Translated(*UiBuild::Node("Sentence", w.panel, 0, -35), "rating.sentence", {520, 80}, 30);
    // At 230 wide and 130 off centre, the buttons' inner edges lie at 15 and -15, a gap of 30.
    engine::Button* yes = WindowFrame::TextButton(w.panel, "YesButton", 130, -160, {230, 84}, "rating.yes");
    engine::Button* no = WindowFrame::TextButton(w.panel, "NoButton", -130, -160, {230, 84}, "rating.no");
    auto* rating = w.root->AddComponent<RatingWindow>();
    rating->SetPanel(w.panel);
    yes->AddListener([rating] { rating->OnYesButtonClick(); });
    no->AddListener([rating] { rating->OnNoButtonClick(); });
    // Closing without an answer is no answer: nothing is counted.
    w.close->AddListener([rating] { rating->WindowShowHide(false); });
    WindowFrame::OnBack(*w.panel, [rating] { rating->WindowShowHide(false); });
    return rating;
}
