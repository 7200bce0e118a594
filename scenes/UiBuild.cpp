/*
 * Assembles canvas interface objects from small steps. Node makes a placed child, and the other
 * helpers add components to an object the caller already has. The larger ones are built from the
 * smaller: Press from Picture, Node and Label, Translated from Label plus a translator that keeps
 * the key, and PlaqueWord from a stack of Labels handed to one BannerWord. Those helpers return
 * the component they added, so callers can go on setting it up.
 */
#include "scenes/UiBuild.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "stage/BannerWord.h"
#include "tables/UiTranslator.h"

engine::GameObject* UiBuild::Node(std::string name, engine::GameObject* parent, float x, float y) {
    engine::GameObject* go = engine::GameObject::Create(std::move(name), parent);
    go->transform().SetLocalPosition({x, y, 0});
    return go;
}

engine::Image* UiBuild::Picture(engine::GameObject& go, std::string_view sprite, engine::Vector2 size, bool raycast) {
    auto* img = go.AddComponent<engine::Image>();
    img->SetSprite(engine::SpriteLibrary::Get(sprite));
    img->size = size;
    img->raycastTarget = raycast;
    return img;
}

engine::Image* UiBuild::Dim(engine::GameObject& go) {
    // The final argument turns the raycast on, which is what makes the veil block the pointer. The
    // alpha of 0.72 below leaves 28 percent of the scene behind it visible.
    engine::Image* img = Picture(go, "", kWholeScreen, true);
    img->SetColor({0, 6 / 255.0f, 12 / 255.0f, 0.72f});
    return img;
}

engine::Text* UiBuild::Label(engine::GameObject& go, std::string text, engine::Vector2 size, int fontSize,
                             engine::Color color) {
    auto* t = go.AddComponent<engine::Text>();
    t->SetText(std::move(text));
    t->size = size;
    t->fontSize = fontSize;
    t->SetColor(color);
    return t;
}

engine::Button* UiBuild::Press(engine::GameObject& go, std::string_view sprite, engine::Vector2 size,
                               std::string label) {
    // The button is the element the pointer hits; the picture under it only draws.
    Picture(go, sprite, size, false);
    auto* b = go.AddComponent<engine::Button>();
    b->size = size;
    engine::GameObject* text = Node("Label", &go);
    Label(*text, std::move(label), size, 36);
    return b;
}

engine::Text* UiBuild::Translated(engine::GameObject& go, std::string key, engine::Vector2 size, int fontSize,
                                  engine::Color color) {
    // The key is read here and moved away only in the next statement. Moving it first would look
    // up a key that has already been emptied.
    engine::Text* text = Label(go, UiTranslator::GetString(key), size, fontSize, color);
    go.AddComponent<UiTranslator>()->SetKeyString(std::move(key));
    return text;
}

BannerWord* UiBuild::PlaqueWord(engine::GameObject& banner, float y, engine::Vector2 box, int fontSize,
                                const BannerWord::Look& look, const engine::Image* plaque) {
    constexpr engine::Color kInk{0.016f, 0.043f, 0.078f, 1};
    // In proportion to the size, as the pictures' lettering was.
    const float o = fontSize / 16.0f;
    const float drop = fontSize * 0.11f;
    // The shadow's offset must stay first, because the code below renames and fades
    // layers.front(). The other eight ring the face on its sides and corners. At font size 64, o
    // is 4 and drop is 7.04.
    const engine::Vector2 offsets[] = {{0, -drop}, {-o, 0}, {o, 0}, {0, -o}, {0, o}, {-o, -o}, {o, -o}, {-o, o}, {o, o}};
    engine::GameObject* word = Node("Word", &banner, 0, y);
    // Each layer takes its text as the screen's texts do; BannerWord::Show gives them their key.
    const auto layer = [&](const char* name, engine::Vector2 at, engine::Color color) {
        engine::GameObject* go = Node(name, word, at.x, at.y);
        engine::Text* text = Label(*go, "", box, fontSize, color);
        text->bold = true;
        go->AddComponent<UiTranslator>();
        return text;
    };
    std::vector<engine::Text*> layers;
    for (const engine::Vector2& at : offsets)
        layers.push_back(layer("Outline", at, kInk));
    layers.front()->gameObject().SetName("Shadow");
    layers.front()->SetAlpha(0.55f);
    // The face goes in last, after the shadow and the eight outline copies, and BannerWord
    // receives the ten texts in this order.
    layers.push_back(layer("Face", {0, 0}, engine::Color::White()));
    auto* bw = word->AddComponent<BannerWord>();
    bw->SetLayers(std::move(layers));
    bw->SetPlaque(plaque);
    // Show comes after SetLayers and SetPlaque because it works on the layers, which must already
    // be there to take their key.
    bw->Show(look);
    return bw;
}
