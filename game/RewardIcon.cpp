/*
 * Fills a reward's icon and count text. Either part may be missing; the goods and count are then
 * still stored for the getters.
 */
#include "game/RewardIcon.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ResourceManager.h"

void RewardIcon::Init(GoodsType gt, int id, int count) {
    gt_ = gt;
    idValue_ = id;
    SetCount(count);
    if (icon_) {
        const ResourceManager* rm = ResourceManager::Instance();
        icon_->SetSprite(rm ? rm->GetIconSprite(gt, id) : nullptr);
    }
}

void RewardIcon::SetCount(int count) {
    count_ = count;
    if (txtCount_)
        txtCount_->SetText(std::to_string(count));
}
