/*
 * Assembles the quit window under the canvas and wires its input. A dim layer comes first, then a
 * panel with two texts, the quit and play buttons and a smaller button below them. Two components
 * share the root: QuitAppWindow has the click sound, the closing paths and the more-games press,
 * while QuitGameWindow holds the texts, both main buttons and the quitting itself. A press on quit
 * or play therefore passes through both components.
 */
#include "scenes/templates/QuitWindowTemplate.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/Promotion.h"
#include "scenes/SoundClips.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"
#include "services/extensions/AndroidButtonHandler.h"
#include "services/extensions/QuitAppWindow.h"
#include "services/util/Localize.h"
#include "stage/QuitGameWindow.h"
#include "tables/UiTranslator.h"
#include "util/PointerClickHandler.h"

namespace ext = larkspur::fennel::extensions;

namespace {

constexpr engine::Vector2 kPanel{580, 420};
constexpr engine::Vector2 kButton{220, 90};
// Low enough to fit under the main buttons: those end at -80 - 45 = -125, and this one, centred at
// -158, begins at -134 and ends at -182, inside the panel's edge at -210.
constexpr engine::Vector2 kMoreGames{260, 48};

engine::Button* AddButton(engine::GameObject* parent, std::string name, float x, std::string key) {
    engine::GameObject* go = UiBuild::Node(std::move(name), parent, x, -80);
    UiBuild::Picture(*go, SpriteNames::kButtonPlain, kButton);
    auto* button = go->AddComponent<engine::Button>();
    button->size = kButton;
    engine::GameObject* label = UiBuild::Node("Label", go);
    // The key is read here and moved away on the next line; in the other order the label would be
    // given a moved-from string.
    UiBuild::Label(*label, key, {kButton.x - 24, kButton.y - 16}, 36)->bold = true;
    label->AddComponent<UiTranslator>()->SetKeyString(std::move(key));
    return button;
}

}  // namespace

ext::QuitAppWindow* QuitWindowTemplate::Build(engine::GameObject* canvasObj) {
    // The click sound sits beside the window: a sound on the window itself would stop as it hides.
    auto* sound = UiBuild::Node("QuitWindowSound", canvasObj)->AddComponent<engine::AudioSource>();
    sound->clip = &SoundClips::ButtonClick();
    sound->outputGroup = "Sound";

    engine::GameObject* root = UiBuild::Node(kName, canvasObj);
    engine::GameObject* dim = UiBuild::Node("Dim", root);
    UiBuild::Dim(*dim);
    engine::GameObject* panel = UiBuild::Node("Panel", root);
    // Stops the pointer, so a tap on the panel is not a tap outside.
    UiBuild::Picture(*panel, SpriteNames::kQuitPanel, kPanel, true);
    engine::Text* title = UiBuild::Label(*UiBuild::Node("Title", panel, 0, 130), kTitleKey, {500, 70}, 48);
    title->bold = true;
    engine::Text* sentence = UiBuild::Label(*UiBuild::Node("Sentence", panel, 0, 25), kSentenceKey, {500, 120}, 34);
    // With a width of 220 the two span -240 to -20 and 20 to 240, which leaves a gap of 40 between
    // them.
    engine::Button* quit = AddButton(panel, "QuitButton", -130, kQuitKey);
    engine::Button* play = AddButton(panel, "PlayButton", 130, kPlayKey);
    // The services' own button, with the services' own text.
    engine::GameObject* moreGo = UiBuild::Node("MoreGamesButton", panel, 0, -158);
    // Press is given no text, yet it must still leave a Text under the button, because the label
    // is looked up and used straight away.
    engine::Button* more = UiBuild::Press(*moreGo, SpriteNames::kButtonPlain, kMoreGames, "");
    engine::Text* moreLabel = moreGo->GetComponentInChildren<engine::Text>();
    moreLabel->fontSize = 28;
    moreLabel->gameObject().AddComponent<larkspur::fennel::util::Localize>()->SetKey("MoreGames");
    moreGo->SetActive(Promotion::Available());

    auto* popup = root->AddComponent<ext::QuitAppWindow>();
    popup->active = false;
    popup->buttonClickSound = sound;
    // The handlers below outlive this function, so they hold a weak reference and look the window
    // up on each call: once it is destroyed they do nothing instead of following a dangling
    // pointer.
    const engine::WeakRef<ext::QuitAppWindow> weakPopup(popup);
    popup->eventHandler = [weakPopup] {
        if (ext::QuitAppWindow* p = weakPopup.Get())
            p->CloseWindow();
    };
    dim->AddComponent<PointerClickHandler>()->onClick.push_back([weakPopup] {
        if (ext::QuitAppWindow* p = weakPopup.Get())
            p->OnBackgroundClick();
    });
    // On top of the screen's own handler while shown: the back key closes the window.
    root->AddComponent<ext::AndroidButtonHandler>()->OnBackButton.push_back([weakPopup] {
        if (ext::QuitAppWindow* p = weakPopup.Get())
            p->CloseWindow();
    });

    auto* texts = root->AddComponent<QuitGameWindow>();
    texts->SetTexts(title, sentence);
    texts->SetKeys(kTitleKey, kSentenceKey);
    const engine::WeakRef<QuitGameWindow> weakTexts(texts);
    // The click first, then the window's own handlers.
    more->AddListener([weakPopup] {
        if (ext::QuitAppWindow* p = weakPopup.Get())
            p->OnMoreGamesButtonClick();
    });
    // Has to stay ahead of SetButtons, or the click would no longer come first.
    for (engine::Button* b : {quit, play})
        b->AddListener([weakPopup] {
            if (ext::QuitAppWindow* p = weakPopup.Get())
                p->PlayClickSound();
        });
    texts->SetButtons(quit, play);
    texts->quitButtonClickEvent.push_back([weakTexts] {
        if (QuitGameWindow* w = weakTexts.Get())
            w->GameQuit();
    });
    return popup;
}
