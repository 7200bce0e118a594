/*
 * Builds the shop from three pieces: the window frame, a rewarded-video button and a two-column
 * grid for goods. VideoButton can be used alone at another width, and Goods keeps one shared
 * template for a single cell. Build joins them by handing the grid, that template and the video
 * button to a ShopBackground on the frame's root, which is returned and which the close button and
 * back key hide. Texts that depend on the goods or the reward start empty.
 */
#include "scenes/templates/ShopWindowTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/RewardAdsButton.h"
#include "game/ShopBackground.h"
#include "game/ShopGoodsButton.h"
#include "scenes/SceneAudio.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/EffectClip.h"
#include "scenes/templates/WindowFrame.h"
#include "tables/UiTranslator.h"

namespace {

using engine::GameObject;

constexpr engine::Vector2 kPanel{640, 900};
constexpr engine::Vector2 kCell{290, 130};
constexpr engine::Color kReason{1, 0.55f, 0.45f, 1};

// A gentle beat while a video can be watched.
engine::AnimationClip Pulse() {
    engine::AnimationClip clip;
    clip.name = RewardAdsButton::kEnableState;
    clip.length = 1.2f;
    clip.loop = true;
    // The curve starts and ends at 1, so the loop restarts without a jump; halfway, at 0.6 s, the
    // size peaks at 1.06.
    clip.scaleX = clip.scaleY = EffectClip::Curve({{0, 1}, {0.6f, 1.06f}, {1.2f, 1}});
    return clip;
}

}  // namespace

// The contents are laid out from the width, which must be well above 160, since the label gets
// only what is left after taking that off.
RewardAdsButton* ShopWindowTemplate::VideoButton(engine::GameObject* parent, float x, float y, float width) {
    engine::GameObject* go = UiBuild::Node("RewardAdsButton", parent, x, y);
    const float h = 120;
    engine::Button* b = UiBuild::Press(*go, SpriteNames::kButtonPlain, {width, h}, "");
    SceneAudio::AddButtonSound(*b);
    const float left = -width / 2 + 70;
    engine::Image* icon = UiBuild::Picture(*UiBuild::Node("Icon", go, left, 0), SpriteNames::kIconVideo, {84, 84});
    // For a width of 520, left is -190 and the icon's right edge is -148; the button ends at 260,
    // so the middle is (-148 + 260) / 2 = 56.
    const float middle = (left + 42 + width / 2) / 2;  // between the icon and the right end
    engine::Text* label =
        UiBuild::Translated(*UiBuild::Node("Text", go, middle, 18), "shop.video", {width - 160, 44}, 34);
    label->bold = true;
    GameObject* amountObj = UiBuild::Node("Amount", go, middle - 20, -26);
    UiBuild::Picture(*UiBuild::Node("Coin", amountObj, -60, 0), SpriteNames::kHudGoldIcon, {36, 36});
    engine::Text* amount = UiBuild::Label(*amountObj, "", {100, 38}, 30, {1, 0.86f, 0.4f, 1});
    amount->bold = true;
    engine::Text* timer = UiBuild::Label(*UiBuild::Node("Timer", go, width / 2 - 60, -26), "", {100, 36}, 26);
    timer->bold = true;
    auto* animator = go->AddComponent<engine::Animator>();
    animator->AddClip(Pulse());
    auto* ads = go->AddComponent<RewardAdsButton>();
    ads->SetButton(b);
    ads->SetTexts(amount, timer);
    // Both pictures are passed in, the normal one and the off one, so the component can switch
    // between them.
    ads->SetIcon(icon, engine::SpriteLibrary::Get(SpriteNames::kIconVideo),
                 engine::SpriteLibrary::Get(SpriteNames::kIconVideoOff));
    ads->SetAnimation(animator);
    return ads;
}

const engine::Template& ShopWindowTemplate::Goods() {
    static const engine::Template tpl(kGoodsName, [](engine::GameObject& root) {
        UiBuild::Picture(root, SpriteNames::kHudGoalBack, kCell)->SetType(engine::Image::Type::Sliced);
        auto* button = root.AddComponent<engine::Button>();
        button->size = kCell;
        SceneAudio::AddButtonSound(*button);
        engine::Image* icon = UiBuild::Picture(*UiBuild::Node("Icon", &root, -92, 6), SpriteNames::kError, {88, 88});
        engine::GameObject* nameObj = UiBuild::Node("Name", &root, 48, 26);
        // The three texts are stacked without overlapping: the name covers heights 6 to 46, the
        // price -32 to 4 and the reason -60 to -32, all within the cell's 65 either way.
        engine::Text* name = UiBuild::Label(*nameObj, "", {180, 40}, 26);
        name->bold = true;
        nameObj->AddComponent<UiTranslator>();
        engine::GameObject* priceObj = UiBuild::Node("Price", &root, 60, -14);
        UiBuild::Picture(*UiBuild::Node("Coin", priceObj, -62, 0), SpriteNames::kHudGoldIcon, {32, 32});
        engine::Text* price = UiBuild::Label(*priceObj, "", {100, 36}, 28, {1, 0.86f, 0.4f, 1});
        price->bold = true;
        engine::Text* reason = UiBuild::Label(*UiBuild::Node("Reason", &root, 30, -46), "", {220, 28}, 20, kReason);
        root.AddComponent<ShopGoodsButton>()->SetParts(button, icon, name, price, reason);
    });
    return tpl;
}

ShopBackground* ShopWindowTemplate::Build(engine::GameObject* canvasObj) {
    const WindowFrame::Parts w = WindowFrame::Build(canvasObj, kName, "shop.title", kPanel);
    RewardAdsButton* video = VideoButton(w.panel, 0, 290, 520);
    engine::GameObject* anchor = UiBuild::Node("GoodsAnchor", w.panel, 0, 200);
    engine::GameObject* gridObj = UiBuild::Node("Goods", anchor);
    auto* grid = gridObj->AddComponent<engine::GridLayout>();
    // Exactly two cells and the gap between them: 2 * 290 + 16 = 596, inside the panel's 640. The
    // 16 and the 2 are repeated in the spacing and the column count below, so change them
    // together.
    grid->size = {2 * kCell.x + 16, 0};
    grid->cellSize = kCell;
    grid->spacing = {16, 14};
    grid->constraintCount = 2;

    auto* shop = w.root->AddComponent<ShopBackground>();
    shop->SetPanel(w.panel);
    // Passing the template's address is fine here because Goods returns a static that lives until
    // the program ends.
    shop->SetContent(grid, &Goods());
    shop->SetRewardAdsButton(video);
    // The window is captured as a bare pointer, so it must live as long as its close button and
    // back handler.
    w.close->AddListener([shop] { shop->WindowShowHide(false); });
    WindowFrame::OnBack(*w.panel, [shop] { shop->WindowShowHide(false); });
    return shop;
}
