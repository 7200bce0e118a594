/*
 * Builds, once, the template of a tutorial overlay: the helpers make the panels, buttons and
 * markers, and Get collects pointers to them in one Parts value. That value goes to the
 * TutorialUiManager on the root as the last step, when each part exists. The overlay, the finger
 * and the second marker are left inactive, so nothing shows until something switches them on.
 */
#include "scenes/templates/TutorialOverlayTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/EffectClip.h"
#include "stage/TutorialUiManager.h"
#include "tables/UiTranslator.h"

namespace {

using engine::GameObject;

constexpr engine::Vector2 kTextPanel{620, 172};
constexpr engine::Color kNextInk{16 / 255.0f, 43 / 255.0f, 66 / 255.0f, 1};  // dark on the golden button

// A dimming panel; placed and sized by the tutorial for each step.
engine::Image* Dim(GameObject* overlay, const char* name) {
    // The size starts at zero, so a panel covers nothing until it is given one.
    return UiBuild::Picture(*UiBuild::Node(name, overlay), SpriteNames::kWindowDim, {0, 0}, true);
}

// A button of the caption: its stretched picture and a translated label.
engine::Button* CaptionButton(GameObject* caption, const char* name, float x, float y, std::string_view sprite,
                              engine::Vector2 size, const char* key, int fontSize, engine::Color ink) {
    // The label is a child node named "Label"; Get looks it up by that name, so a rename here must
    // be made there too.
    GameObject* go = UiBuild::Node(name, caption, x, y);
    UiBuild::Picture(*go, sprite, size)->SetType(engine::Image::Type::Sliced);
    auto* button = go->AddComponent<engine::Button>();
    button->size = size;
    // The text box is 24 narrower and 16 lower than the button: a button of 190 by 58 gets a label
    // of 166 by 42.
    engine::Text* label =
        UiBuild::Translated(*UiBuild::Node("Label", go), key, {size.x - 24, size.y - 16}, fontSize, ink);
    label->bold = true;
    return button;
}

// The finger's tip rests on the anchor; the picture bobs towards the cell and back, as a tap.
GameObject* Finger(GameObject* overlay) {
    // Two nodes keep two movements apart: the outer one is free to be placed at a cell, while the
    // clip moves only the inner one, relative to it.
    GameObject* finger = UiBuild::Node("Finger", overlay);
    GameObject* visual = UiBuild::Node("Visual", finger);
    UiBuild::Picture(*visual, SpriteNames::kTutorialFinger,
                     {TutorialOverlayTemplate::kFingerSize, TutorialOverlayTemplate::kFingerSize});
    // The picture is shifted by the opposite of the tip's offset, so that the tip falls on the
    // outer node's origin. With the tip at (-22, 28) the picture's centre sits at (22, -28).
    const float x = -TutorialOverlayTemplate::kFingerTipX;
    const float y = -TutorialOverlayTemplate::kFingerTipY;
    constexpr float kReach = 14;  // how far the finger lifts off the cell
    engine::AnimationClip bob = EffectClip::Looks("Bob", 0.9f);
    bob.loop = true;
    // The bob runs from (36, -42) to (22, -28) at 0.45 s and back. The first and last keys are
    // equal, so the loop has no jump.
    bob.positionX = EffectClip::Curve({{0, x + kReach}, {0.45f, x}, {0.9f, x + kReach}});
    bob.positionY = EffectClip::Curve({{0, y - kReach}, {0.45f, y}, {0.9f, y - kReach}});
    // The squeeze to 0.92 falls at 0.45 s, just when the tip touches the anchor, and is over by
    // 0.55 s.
    bob.scaleX = EffectClip::Curve({{0, 1}, {0.4f, 1}, {0.45f, 0.92f}, {0.55f, 1}});
    bob.scaleY = bob.scaleX;
    EffectClip::PlayOnWake(*visual, std::move(bob));
    finger->SetActive(false);
    return finger;
}

// Built like the finger, with the clip on an inner node, so the pulse never disturbs the position
// or scale of the outer one. The scale begins and ends at 0.9, which makes the loop seamless.
GameObject* SubMarker(GameObject* overlay) {
    GameObject* marker = UiBuild::Node("SubMarker", overlay);
    GameObject* visual = UiBuild::Node("Visual", marker);
    UiBuild::Picture(*visual, SpriteNames::kTutorialSubMarker, {96, 96});
    engine::AnimationClip pulse = EffectClip::Looks("Pulse", 1.0f);
    pulse.loop = true;
    pulse.scaleX = EffectClip::Curve({{0, 0.9f}, {0.5f, 1.12f}, {1.0f, 0.9f}});
    pulse.scaleY = pulse.scaleX;
    EffectClip::PlayOnWake(*visual, std::move(pulse));
    marker->SetActive(false);
    return marker;
}

}  // namespace

const engine::Template& TutorialOverlayTemplate::Get() {
    static const engine::Template tpl(kName, [](GameObject& root) {
        TutorialUiManager::Parts t;
        // The overlay is a child because the manager sits on the root: hiding the overlay leaves
        // the manager's own object active.
        t.overlay = UiBuild::Node("Overlay", &root);
        t.top = Dim(t.overlay, "Top");
        t.bottom = Dim(t.overlay, "Bottom");
        t.left = Dim(t.overlay, "Left");
        t.right = Dim(t.overlay, "Right");
        t.mask = UiBuild::Picture(*UiBuild::Node("Mask", t.overlay), SpriteNames::kTutorialHoleRound, {0, 0});
        // Both hole shapes are looked up here, ready to be swapped on the mask, which starts with
        // the round one.
        t.roundMask = engine::SpriteLibrary::Get(SpriteNames::kTutorialHoleRound);
        t.quadMask = engine::SpriteLibrary::Get(SpriteNames::kTutorialHoleSquare);
        t.subMarker = SubMarker(t.overlay);
        t.finger = Finger(t.overlay);

        t.caption = UiBuild::Node("Caption", t.overlay);
        t.textBack =
            UiBuild::Picture(*UiBuild::Node("TextBack", t.caption), SpriteNames::kTutorialTextPanel, kTextPanel);
        t.textBack->SetType(engine::Image::Type::Sliced);
        GameObject* text = UiBuild::Node("Text", &t.textBack->gameObject(), 0, 34);
        // The text starts empty, and its translator gets no key here.
        t.text = UiBuild::Label(*text, "", {kTextPanel.x - 60, 80}, 30);
        t.text->bold = true;
        t.textTranslator = text->AddComponent<UiTranslator>();
        t.nextButton = CaptionButton(t.caption, "NextButton", 190, -46, SpriteNames::kTutorialButtonNext, {190, 58},
                                     "stage.tutorial.next", 30, kNextInk);
        // The label gives way to the countdown: 120 wide and centred at -20 it spans -80 to 40,
        // while the countdown, 44 wide at 60, spans 38 to 82. Both stay within the button's half
        // width of 95.
        engine::GameObject* label = t.nextButton->gameObject().FindChild("Label");
        label->transform().SetLocalPosition({-20, 0, 0});
        label->GetComponent<engine::Text>()->size = {120, 44};
        t.countdown = UiBuild::Label(*UiBuild::Node("Countdown", &t.nextButton->gameObject(), 60, 0), "", {44, 40}, 24,
                                     kNextInk);
        t.skipButton = CaptionButton(t.caption, "SkipButton", -215, -46, SpriteNames::kTutorialButtonSkip, {140, 50},
                                     "stage.tutorial.skip", 24, engine::Color::White());
        t.overlay->SetActive(false);
        root.AddComponent<TutorialUiManager>()->SetParts(t);
    });
    return tpl;
}
