/*
 * Passes the player's answer to the profile, then hides the panel; showing or hiding asserts that
 * a panel was set, while asking whether the window is active accepts a missing one.
 */
#include "game/RatingWindow.h"

#include <cassert>

#include "game/GameManager.h"
#include "game/Promotion.h"

void RatingWindow::OnYesButtonClick() {
    GameManager::Instance()->Player().TryRating();
    if (Promotion::Available())
        Promotion::OpenStoreAppPage(true);
    WindowShowHide(false);
}

void RatingWindow::OnNoButtonClick() {
    GameManager::Instance()->Player().Refused();
    WindowShowHide(false);
}

void RatingWindow::WindowShowHide(bool show) {
    assert(panel_ && "the rating window needs its panel");
    panel_->SetActive(show);
}

bool RatingWindow::IsActive() const { return panel_ && panel_->activeInHierarchy(); }
