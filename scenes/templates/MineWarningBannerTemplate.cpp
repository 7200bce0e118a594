/*
 * Describes a banner that is kept and replayed: one clip on the root flashes picture and word, and
 * its end event is reported without removing the object.
 */
#include "scenes/templates/MineWarningBannerTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Image.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/EffectClip.h"
#include "stage/AnimationEffect.h"
#include "stage/BannerWord.h"

const engine::Template& MineWarningBannerTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        // Invisible until played; the clip brings the alpha up and down again.
        engine::Image* img = UiBuild::Picture(root, SpriteNames::kBannerMineWarning, {720, 240});
        img->SetAlpha(0);
        // Between the two mines on the band.
        UiBuild::PlaqueWord(root, 0, {330, 110}, 76, {"stage.banner.mine", UiBuild::Lettering::kPale}, img);
        auto* fx = root.AddComponent<AnimationEffect>();
        // The clip made by Ending still sends "DestroySelf", so this must be off for the banner to
        // survive its first play.
        fx->SetDestroySelf(false);
        engine::AnimationClip clip = EffectClip::Ending(kState, kLength);
        // Fully shown from 0.1 s to 0.5 s and back to 0 at 0.8 s, so the banner left in place is
        // invisible again.
        clip.alpha = EffectClip::Curve({{0, 0}, {0.1f, 1}, {0.5f, 1}, {kLength, 0}});
        clip.scaleX = EffectClip::Curve({{0, 1.2f}, {0.15f, 1}});
        clip.scaleY = clip.scaleX;
        root.AddComponent<engine::Animator>()->AddClip(std::move(clip));
    });
    return tpl;
}
