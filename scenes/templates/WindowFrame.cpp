/*
 * Assembles the common parts of a window and the buttons used in it. Build makes an active root
 * with a hidden panel below it and returns both, along with the title and the close button; it
 * attaches no action to that button. OnBack is a separate step that the window makes with the
 * returned panel.
 */
#include "scenes/templates/WindowFrame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/SceneAudio.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"
#include "services/extensions/AndroidButtonHandler.h"
#include "tables/UiTranslator.h"

WindowFrame::Parts WindowFrame::Build(engine::GameObject* parent, std::string name, std::string titleKey,
                                      engine::Vector2 size) {
    Parts p;
    p.root = UiBuild::Node(std::move(name), parent);
    p.panel = UiBuild::Node("Panel", p.root);
    UiBuild::Dim(*p.panel);
    engine::Image* body = UiBuild::Picture(*UiBuild::Node("Body", p.panel), SpriteNames::kWindowPanel, size, true);
    body->SetType(engine::Image::Type::Sliced);
    // The title's half width is size.x / 2 - 90 and the close button's left edge is at size.x / 2
    // - 86, so a long title stops 4 units short of it.
    p.title = UiBuild::Translated(*UiBuild::Node("Title", p.panel, 0, size.y / 2 - 60), std::move(titleKey),
                                  {size.x - 180, 70}, 46);
    p.title->bold = true;
    p.close = IconButton(p.panel, "CloseButton", size.x / 2 - 50, size.y / 2 - 50, 72, SpriteNames::kIconBack);
    // Hidden last, once its children are in place; the root stays active.
    p.panel->SetActive(false);
    return p;
}

void WindowFrame::OnBack(engine::GameObject& panel, std::function<void()> onBack) {
    // The handler sits on the panel rather than the root, so it is active only while the panel is.
    panel.AddComponent<larkspur::fennel::extensions::AndroidButtonHandler>()->OnBackButton.push_back(
        std::move(onBack));
}

engine::Button* WindowFrame::TextButton(engine::GameObject* parent, std::string name, float x, float y,
                                        engine::Vector2 size, std::string key, int fontSize) {
    engine::GameObject* go = UiBuild::Node(std::move(name), parent, x, y);
    // The key is read here and moved away below, so this call has to stay before SetKeyString.
    engine::Button* b = UiBuild::Press(*go, SpriteNames::kButtonPlain, size, UiTranslator::GetString(key));
    engine::GameObject* label = go->FindChild("Label");
    auto* text = label->GetComponent<engine::Text>();
    text->size = {size.x - 24, size.y - 12};
    text->fontSize = fontSize;
    text->bold = true;
    label->AddComponent<UiTranslator>()->SetKeyString(std::move(key));
    SceneAudio::AddButtonSound(*b);
    return b;
}

engine::Button* WindowFrame::IconButton(engine::GameObject* parent, std::string name, float x, float y, float size,
                                        std::string_view icon, std::string key) {
    engine::GameObject* go = UiBuild::Node(std::move(name), parent, x, y);
    engine::Button* b = UiBuild::Press(*go, SpriteNames::kButtonRound, {size, size}, "");
    // The icon takes 60% of the button: 43.2 units on one of 72.
    UiBuild::Picture(*UiBuild::Node("Icon", go), icon, {size * 0.6f, size * 0.6f});
    if (!key.empty())
        UiBuild::Translated(*UiBuild::Node("Caption", go, 0, -size / 2 - 18), std::move(key), {size + 80, 30}, 22);
    SceneAudio::AddButtonSound(*b);
    return b;
}
