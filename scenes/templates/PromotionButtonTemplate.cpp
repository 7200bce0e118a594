/*
 * Puts a picture, a pressable button with the click sound and the promotion component on a single
 * node, and returns that component to the caller.
 */
#include "scenes/templates/PromotionButtonTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/SceneAudio.h"
#include "scenes/UiBuild.h"
#include "services/extensions/PromotionButton.h"

larkspur::fennel::extensions::PromotionButton* PromotionButtonTemplate::Build(engine::GameObject* parent, float x,
                                                                              float y) {
    engine::GameObject* go = UiBuild::Node(kName, parent, x, y);
    // The picture is the download's; the button hides itself until it comes.
    engine::Image* image = UiBuild::Picture(*go, "", kSize, true);
    auto* button = go->AddComponent<engine::Button>();
    // The press area takes the picture's own size, 84 by 84, so changing kSize moves both
    // together.
    button->size = kSize;
    SceneAudio::AddButtonSound(*button);
    auto* promotion = go->AddComponent<larkspur::fennel::extensions::PromotionButton>();
    promotion->image = image;
    return promotion;
}
