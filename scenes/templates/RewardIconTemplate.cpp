#include "scenes/templates/RewardIconTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/RewardIcon.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"

const engine::Template& RewardIconTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        UiBuild::Picture(root, SpriteNames::kHudGoalBack, {kWidth, kWidth});
        engine::Image* icon = UiBuild::Picture(*UiBuild::Node("Icon", &root), SpriteNames::kError, {96, 96});
        engine::Text* count = UiBuild::Label(*UiBuild::Node("Count", &root, 0, -50), "", {kWidth, 40}, 28);
        root.AddComponent<RewardIcon>()->SetParts(icon, count);
    });
    return tpl;
}
