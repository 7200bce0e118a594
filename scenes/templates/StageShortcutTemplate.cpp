#include "scenes/templates/StageShortcutTemplate.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/fx/Animator.h"
#include "game/StageShortcut.h"
#include "scenes/SoundClips.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/EffectClip.h"
#include "util/RepeatAnimation.h"

const engine::Template& StageShortcutTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        StageShortcut::Parts p;
        p.base = UiBuild::Picture(root, SpriteNames::kShortcutBase[0], {kWidth, kHeight}, true);
        engine::GameObject* box = UiBuild::Node("CurStageBox", &root);
        UiBuild::Picture(*box, SpriteNames::kShortcutCurrent, {kWidth + 20, kHeight + 20});
        // Now and then the frame of the player's stage swells and glows a little, to draw the eye.
        engine::AnimationClip glow = EffectClip::Looks(std::string(kIdleState), kIdleLength);
        glow.scaleX = EffectClip::Curve({{0, 1}, {kIdleLength * 0.4f, 1.08f}, {kIdleLength, 1}});
        glow.scaleY = glow.scaleX;
        glow.alpha = EffectClip::Curve({{0, 1}, {kIdleLength * 0.4f, 0.65f}, {kIdleLength, 1}});
        glow.events.push_back({kIdleLength, "OnAnimationEnd", 0});
        box->AddComponent<engine::Animator>()->AddClip(std::move(glow));
        box->AddComponent<RepeatAnimation>()->animationName = kIdleState;
        box->SetActive(false);
        p.curStageBox = box;
        p.stageText = UiBuild::Label(*UiBuild::Node("StageText", &root, 0, 14), "", {kWidth - 20, 60}, 46);
        p.stageText->bold = true;
        engine::GameObject* lock = UiBuild::Node("Lock", &root, 0, -36);
        UiBuild::Picture(*lock, SpriteNames::kShortcutLock, {36, 42});
        p.stageLock = lock;
        p.starCount = UiBuild::Picture(*UiBuild::Node("Stars", &root, 0, -38), SpriteNames::kStars[0], {108, 36});
        // Beside the base, pointing on to the next stage; StageShortcut places and turns it. Made
        // last so that it is drawn over the current stage's frame, which reaches past the base.
        p.arrow = UiBuild::Picture(*UiBuild::Node("Arrow", &root, StageShortcut::arrowDistanceX_, 0),
                                   SpriteNames::kArrows[1], {25, 45});
        p.buttonClickSound = root.AddComponent<engine::AudioSource>();
        p.buttonClickSound->clip = &SoundClips::ButtonClick();
        root.AddComponent<StageShortcut>()->SetParts(p);
    });
    return tpl;
}
