/*
 * Keeps one template in a function-local static, made on the first call of Get and shared
 * afterwards; its builder lets BannerRecipe set up the picture, then adds one coral line at height
 * 0.
 */
#include "scenes/templates/OutOfMovesBannerTemplate.h"

#include "engine/core/Template.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/BannerRecipe.h"

const engine::Template& OutOfMovesBannerTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        engine::GameObject& visual = BannerRecipe::Build(root, kName, kLength, SpriteNames::kBannerOutOfMoves,
                                                         {600, 200}, 0.2f, 1.15f, 0.3f);
        BannerRecipe::Word(visual, 0, {520, 120}, 54, {"stage.banner.outofmoves", UiBuild::Lettering::kCoral});
    });
    return tpl;
}
