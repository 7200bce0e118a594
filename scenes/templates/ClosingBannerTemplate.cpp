/*
 * Defines the stage's closing banner from the shared recipe, with its word on top.
 */
#include "scenes/templates/ClosingBannerTemplate.h"

#include "engine/core/Template.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/BannerRecipe.h"

const engine::Template& ClosingBannerTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        // With a length of 1 second, the picture peaks at 1.15 after 0.3, settles at 0.5 and fades
        // from 0.7.
        engine::GameObject& visual = BannerRecipe::Build(root, kName, kLength, SpriteNames::kBannerClosing,
                                                         {600, 200}, 0.2f, 1.15f, 0.3f);
        BannerRecipe::Word(visual, 0, {520, 120}, 66, {"stage.banner.finish", UiBuild::Lettering::kCyan});
    });
    return tpl;
}
