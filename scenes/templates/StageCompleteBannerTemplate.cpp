#include "scenes/templates/StageCompleteBannerTemplate.h"

#include "engine/core/Template.h"
#include "scenes/SpriteNames.h"
#include "scenes/templates/BannerRecipe.h"

const engine::Template& StageCompleteBannerTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        BannerRecipe::Build(root, kName, kLength, SpriteNames::kBannerStageComplete, {720, 1280}, 0.5f, 1.1f, 0.25f);
    });
    return tpl;
}
