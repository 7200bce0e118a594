/*
 * Builds the turn grade banner: PerfectTurn on the root holds the pictures, the words and the name
 * of the clip to play, while the picture and its word sit on a child. The clip scales the root, so
 * both change size together.
 */
#include "scenes/templates/ClearGradeBannerTemplate.h"

#include "board/PerfectTurn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/fx/Animator.h"
#include "engine/ui/SpriteLibrary.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/EffectClip.h"
#include "stage/BannerWord.h"

const engine::Template& ClearGradeBannerTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        engine::GameObject* picture = UiBuild::Node("Image", &root);
        auto* pt = root.AddComponent<PerfectTurn>();
        engine::Image* img = UiBuild::Picture(*picture, SpriteNames::kGrades[0], {400, 160});
        pt->SetImage(img);
        // Indexed by CellClearGrade; CCG_None is never shown.
        std::vector<const engine::Sprite*> grades{engine::SpriteLibrary::Get(SpriteNames::kError)};
        // The placeholder above takes index 0, so the first entry of kGrades lands at index 1. The
        // word list below starts with an empty look for the same reason; both lists must keep the
        // same order.
        for (std::string_view g : SpriteNames::kGrades)
            grades.push_back(engine::SpriteLibrary::Get(g));
        pt->SetGradeSprites(std::move(grades));
        // Under the glow, below the grade's stars.
        const BannerWord::Look good{"stage.grade.good", UiBuild::Lettering::kCyan};
        BannerWord* word = UiBuild::PlaqueWord(*picture, -8, {380, 110}, 70, good, img);
        pt->SetGradeWords(word, {{},
                                 good,
                                 {"stage.grade.great", UiBuild::Lettering::kGold},
                                 {"stage.grade.perfect", UiBuild::Lettering::kViolet}});
        pt->SetAnimationState(kState);

        engine::AnimationClip clip = EffectClip::Looks(kState, kLength);
        // These times are in seconds, not shares of the length: full size is reached at 0.3 and
        // held until 0.9. A kLength of 0.9 or less would break the order of the keys.
        clip.scaleX = EffectClip::Curve({{0, 0.3f}, {0.15f, 1.2f}, {0.3f, 1}, {0.9f, 1}, {kLength, 0}});
        clip.scaleY = clip.scaleX;
        // The clip is added without playOnEnable, so it waits for PerfectTurn to start it by the
        // state name set above.
        root.AddComponent<engine::Animator>()->AddClip(std::move(clip));
    });
    return tpl;
}
