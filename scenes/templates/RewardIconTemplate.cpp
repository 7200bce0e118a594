#include "scenes/templates/RewardIconTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/RewardIcon.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"

const engine::Template& RewardIconTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        UiBuild::Picture(root, SpriteNames::kHudGoalBack, {kWidth, kWidth});
        // The count sits inside the frame, under the icon, so a row of icons needs no room below.
        engine::Image* icon = UiBuild::Picture(*UiBuild::Node("Icon", &root, 0, 12), SpriteNames::kError, {80, 80});
        engine::Text* count = UiBuild::Label(*UiBuild::Node("Count", &root, 0, -40), "", {kWidth - 16, 32}, 28);
        count->bold = true;
        root.AddComponent<RewardIcon>()->SetParts(icon, count);
    });
    return tpl;
}
