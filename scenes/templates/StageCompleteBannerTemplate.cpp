/*
 * Keeps one shared template, made on first use: BannerRecipe sets up the full-screen picture and
 * its timing, and two lines of lettering are then added to the visual it returns.
 */
#include "scenes/templates/StageCompleteBannerTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/BannerRecipe.h"

const engine::Template& StageCompleteBannerTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        engine::GameObject& visual = BannerRecipe::Build(root, kName, kLength, SpriteNames::kBannerStageComplete,
                                                         {720, 1280}, 0.5f, 1.1f, 0.25f);
        // Two lines on the ribbon's plaque: a small one over the big word.
        BannerRecipe::Word(visual, 48, {580, 76}, 56, {"stage.banner.complete.top", UiBuild::Lettering::kCyan})
            ->gameObject()
            .SetName("Top");
        // The boxes meet without overlapping: this one reaches from -90 to 10, and the small line
        // above it from 10 to 86.
        BannerRecipe::Word(visual, -40, {580, 100}, 70, {"stage.banner.complete", UiBuild::Lettering::kGold});
    });
    return tpl;
}
