/*
 * Drives one goal line of the brief window through its own game object and transform, while the
 * count goes to a separate text.
 */
#include "stage/BriefConditionBase.h"

#include "engine/core/GameObject.h"
#include "util/UtilityFunctions.h"

void BriefConditionBase::Show() { gameObject().SetActive(true); }
void BriefConditionBase::Hide() { gameObject().SetActive(false); }
bool BriefConditionBase::IsShown() const { return gameObject().activeSelf(); }

void BriefConditionBase::SetYPos(float y) {
    engine::Vector3 p = transform().localPosition();
    p.y = y;
    transform().SetLocalPosition(p);
}

void BriefConditionBase::SetCount(int count) {
    // A line without a count text can still be shown and placed.
    if (count_)
        count_->SetText(UtilityFunctions::ConvIntToCommaFormatNumber(count));
}
