/*
 * Describes one item button as a template: a root that is both picture and press area, with a
 * plaque below it for the counter and a coin. The root's StageItemButton gets the press and is
 * handed the parts it has to change.
 */
#include "scenes/templates/ItemButtonTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"
#include "stage/StageItemButton.h"

const engine::Template& ItemButtonTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        // The picture is chosen by the button for its item and state.
        engine::Image* picture = UiBuild::Picture(root, "", {kSize, kSize});
        auto* button = root.AddComponent<engine::Button>();
        button->size = {kSize, kSize};
        auto* item = root.AddComponent<StageItemButton>();
        button->AddListener([item] { item->ButtonUp(); });

        // Counted from the button's centre, the plaque reaches 26 + 42 = 68 to the right, 12 past
        // the button's edge at 56.
        engine::GameObject* plaque = UiBuild::Node("Counter", &root, 26, -44);
        engine::Image* back = UiBuild::Picture(*plaque, SpriteNames::kHudGoalBack, {84, 34});
        back->SetType(engine::Image::Type::Sliced);
        engine::Text* counter = UiBuild::Label(*UiBuild::Node("Text", plaque, 4, 0), "", {72, 30}, 24);
        counter->bold = true;
        engine::GameObject* coin = UiBuild::Node("GoldIcon", plaque, -44, 0);
        UiBuild::Picture(*coin, SpriteNames::kHudGoldIcon, {30, 30});
        // Starts hidden, as the coin belongs to a price and not to a plain count.
        coin->SetActive(false);
        item->SetParts(picture, plaque, counter, coin);
    });
    return tpl;
}
