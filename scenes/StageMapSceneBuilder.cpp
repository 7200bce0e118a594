#include "scenes/StageMapSceneBuilder.h"

#include <algorithm>
#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/AdsManager.h"
#include "game/GameManager.h"
#include "game/Promotion.h"
#include "game/SoundSwitch.h"
#include "game/StageMapCanvas.h"
#include "game/SvShortcutManager.h"
#include "scenes/ResourceHolders.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneCamera.h"
#include "scenes/SoundClips.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/FadeTemplate.h"
#include "scenes/templates/PromotionButtonTemplate.h"
#include "scenes/templates/BoardWindowTemplate.h"
#include "scenes/templates/OptionsWindowTemplate.h"
#include "scenes/templates/QuitWindowTemplate.h"
#include "scenes/templates/ShopWindowTemplate.h"
#include "scenes/templates/StageShortcutTemplate.h"
#include "scenes/templates/WindowFrame.h"
#include "services/extensions/AndroidButtonHandler.h"
#include "services/extensions/QuitAppWindow.h"
#include "services/util/BannerAdArea.h"
#include "stage/BigStarManager.h"
#include "stage/BriefConditionBase.h"
#include "stage/BriefWindow.h"
#include "stage/TipWindow.h"
#include "tables/UiTranslator.h"
#include "util/DebugObjManager.h"
#include "util/DebugObject.h"
#include "util/PlatformObject.h"

namespace {

using engine::GameObject;

constexpr float kWidth = engine::Canvas::referenceWidth;

struct Parts {
    float height = engine::Canvas::referenceHeight;  // the canvas's full height on this screen
    GameObject* canvasObj = nullptr;
    StageMapCanvas* canvas = nullptr;
    SvShortcutManager* shortcuts = nullptr;
    BriefWindow* brief = nullptr;
    TipWindow* tip = nullptr;
    float footerTop = 0;  // the stages' view ends here, above the footer
};

// A static text: its key's translation now, and the key for the translator.
// A button's own label made a static text of that key.
engine::Text* TranslatedLabel(engine::Button& button, std::string key, int fontSize) {
    engine::GameObject* go = button.gameObject().FindChild("Label");
    auto* text = go->GetComponent<engine::Text>();
    text->SetText(UiTranslator::GetString(key));
    text->fontSize = fontSize;
    text->size = {button.size.x - 16, button.size.y - 8};  // clear of the button's rim
    go->AddComponent<UiTranslator>()->SetKeyString(std::move(key));
    return text;
}

// clickSound false: the canvas's handler clicks, so the button itself stays silent.
engine::Button* AddButton(GameObject* parent, std::string name, float x, float y, std::string_view sprite,
                          engine::Vector2 size, std::string label, bool clickSound = true) {
    GameObject* go = UiBuild::Node(std::move(name), parent, x, y);
    engine::Button* b = UiBuild::Press(*go, sprite, size, std::move(label));
    if (clickSound)
        SceneAudio::AddButtonSound(*b);
    return b;
}

void Background(Parts& p) {
    UiBuild::Picture(*UiBuild::Node("Background", p.canvasObj), SpriteNames::kMapBackground, {kWidth, p.height});
}

// The banner's room at the screen's bottom edge while adverts are on: the stages' view gives up its
// height and the footer sits on the room. With adverts off there is no room. Decided as the map is
// built: the ads-off flag only turns on by a cloud load, which builds the map again.
void BannerRoom(Parts& p, engine::ScrollRect& view) {
    namespace util = larkspur::fennel::util;
    const float h = StageMapSceneBuilder::kBannerHeight;
    GameObject* room = UiBuild::Node(StageMapSceneBuilder::kBannerAreaPath, p.canvasObj, 0, -p.height / 2 + h / 2);
    engine::Image* placeholder = UiBuild::Picture(*room, SpriteNames::kHudGoalBack, {kWidth, h}, true);
    auto* area = p.canvasObj->AddComponent<util::BannerAdArea>();
    area->SetParts(&view, placeholder, util::BannerAdArea::AdPosition::Bottom);
    const AdsManager* ads = GameManager::Instance()->AdsMng();
    area->SetActive(ads && !ads->IsRemoveAds());
}

// The stages between the top bar and the footer. The content hangs from an anchor at the view's
// bottom edge, so content y 0 shows stage 1 at the bottom.
void ScrollView(Parts& p) {
    const float bottom = -p.height / 2 + StageMapSceneBuilder::kFooterHeight;
    const float top = p.height / 2 - StageMapSceneBuilder::kTopBarHeight;
    GameObject* view = UiBuild::Node("ScrollView", p.canvasObj, 0, (top + bottom) / 2);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->size = {kWidth, top - bottom};
    BannerRoom(p, *scroll);
    const float h = scroll->size.y;
    p.footerTop = view->transform().localPosition().y - h / 2;
    view->AddComponent<engine::RectMask2D>();
    GameObject* anchor = UiBuild::Node("ContentAnchor", view, 0, -h / 2);
    GameObject* content = UiBuild::Node("Content", anchor);
    scroll->content = content;

    p.shortcuts = view->AddComponent<SvShortcutManager>();
    p.shortcuts->SetScrollView(scroll, content);
    p.shortcuts->SetCanvasHeight(p.height);
    p.shortcuts->SetShortcutTemplate(&StageShortcutTemplate::Get(),
                                     {StageShortcutTemplate::kWidth, StageShortcutTemplate::kHeight});
    p.shortcuts->SetLayout(StageMapSceneBuilder::kShortcutOrgPosY,
                           {StageMapSceneBuilder::kShortcutMarginX, StageMapSceneBuilder::RowMargin(p.height)});
    SvShortcutManager* mng = p.shortcuts;
    scroll->AddValueChangedListener([mng] { mng->OnValueChangedFromScrollRect(); });
}

// A switch of the top bar: the round button with the setting's icon, heard (on) or muted (off).
void MuteSwitch(GameObject* bar, std::string name, float x, SoundSwitch::Kind kind, std::string_view on,
                std::string_view off) {
    engine::Button* b = AddButton(bar, std::move(name), x, 0, SpriteNames::kButtonRound, {64, 64}, "");
    engine::Image* icon = UiBuild::Picture(*UiBuild::Node("Icon", &b->gameObject()), on, {40, 40});
    auto* sw = b->gameObject().AddComponent<SoundSwitch>();
    sw->kind = kind;
    sw->SetParts(b, icon, engine::SpriteLibrary::Get(on), engine::SpriteLibrary::Get(off));
}

// The desktop's quit button, the gold, the music and sound switches and the testers' level, gold
// and reset buttons, shown in development builds only.
void TopBar(Parts& p) {
    const float y = p.height / 2 - StageMapSceneBuilder::kTopBarHeight / 2;
    GameObject* bar = UiBuild::Node("TopBar", p.canvasObj, 0, y);
    UiBuild::Picture(*bar, SpriteNames::kHudTopBar, {kWidth, StageMapSceneBuilder::kTopBarHeight}, true);
    StageMapCanvas* canvas = p.canvas;

    // A phone leaves with its back key; a desktop window has this button at the left end. It asks
    // first, as the back key does.
    engine::Button* quit = AddButton(bar, "QuitButton", -318, 0, SpriteNames::kButtonRound, {64, 64}, "", false);
    UiBuild::Picture(*UiBuild::Node("Icon", &quit->gameObject()), SpriteNames::kIconBack, {40, 40});
    quit->AddListener([canvas] { canvas->OnBackButtonPress(); });
    quit->gameObject().AddComponent<PlatformObject>()->platform = engine::RuntimePlatform::LinuxPlayer;

    // The gold is a button too: a tap opens the shop.
    GameObject* gold = UiBuild::Node("Gold", bar, -220, 0);
    auto* goldButton = UiBuild::Node("Button", gold, 20, 0)->AddComponent<engine::Button>();
    goldButton->size = {160, 64};
    goldButton->AddListener([canvas] { canvas->OnGoldButtonClick(); });
    UiBuild::Picture(*UiBuild::Node("Icon", gold, -30, 0), SpriteNames::kIconGold, {52, 52});
    engine::Text* goldText = UiBuild::Label(*UiBuild::Node("Text", gold, 55, 0), "0", {100, 56}, 36);
    goldText->alignment = engine::Text::Alignment::Left;
    p.canvas->SetGoldText(goldText);
    MuteSwitch(bar, "MusicButton", 246, SoundSwitch::Kind::Music, SpriteNames::kIconMusicOn,
               SpriteNames::kIconMusicOff);
    MuteSwitch(bar, "SoundButton", 318, SoundSwitch::Kind::SoundFx, SpriteNames::kIconSoundOn,
               SpriteNames::kIconSoundOff);

    const engine::Vector2 size{100, 84};
    engine::Button* levelUp = AddButton(bar, "LevelUpButton", -52, 0, SpriteNames::kButtonPlain, size, "", false);
    auto* levelLabel = levelUp->gameObject().FindChild("Label")->GetComponent<engine::Text>();
    levelLabel->fontSize = 24;
    levelLabel->size = {size.x - 16, size.y - 8};
    levelUp->AddListener([canvas] { canvas->OnLevelUpButtonClick(); });
    canvas->SetLevelUpButton(levelUp, levelLabel);

    engine::Button* goldUp = AddButton(bar, "GoldUpButton", 52, 0, SpriteNames::kButtonPlain, size, "", false);
    TranslatedLabel(*goldUp, "map.dev.goldup", 24);
    goldUp->AddListener([canvas] { canvas->OnGoldUpButtonClick(); });

    engine::Button* reset = AddButton(bar, "InitDataButton", 156, 0, SpriteNames::kButtonPlain, size, "", false);
    TranslatedLabel(*reset, "map.dev.initdata", 24);
    reset->AddListener([canvas] { canvas->OnInitDataButtonClick(); });

    // Hidden as they wake; the manager shows them in a development build.
    auto* debug = bar->AddComponent<DebugObjManager>();
    for (engine::Button* b : {levelUp, goldUp, reset}) {
        b->gameObject().AddComponent<DebugObject>();
        debug->debugOnlyObjects.emplace_back(&b->gameObject());
    }
}

// The column of round buttons down the right edge, under the top bar: shop, achievements,
// leaderboards, options, more games.
void SideButtons(Parts& p) {
    const float top = p.height / 2 - StageMapSceneBuilder::kTopBarHeight - 56;
    GameObject* column = UiBuild::Node("SideButtons", p.canvasObj, 318, top);
    StageMapCanvas* canvas = p.canvas;
    float y = 0;
    auto next = [&](std::string name, std::string_view icon) {
        engine::Button* b = AddButton(column, std::move(name), 0, y, SpriteNames::kButtonRound, {68, 68}, "", false);
        UiBuild::Picture(*UiBuild::Node("Icon", &b->gameObject()), icon, {42, 42});
        y -= 84;
        return b;
    };
    next("ShopButton", SpriteNames::kIconShop)->AddListener([canvas] { canvas->OnShopButtonClick(); });
    next("AchievementButton", SpriteNames::kIconAchievement)->AddListener([canvas] {
        canvas->OnAchievementButtonClick();
    });
    next("RankingButton", SpriteNames::kIconRanking)->AddListener([canvas] { canvas->OnRankingButtonClick(); });
    next("OptionButton", SpriteNames::kIconOptions)->AddListener([canvas] { canvas->OnOptionButtonClick(); });
    engine::Button* more = next("MoreGamesButton", SpriteNames::kIconMoreGames);
    more->AddListener([canvas] { canvas->OnMoreGamesButtonClick(); });
    more->gameObject().SetActive(Promotion::Available());
}

// The footer with the button that scrolls back to the player's stage, and the cross-promotion.
void Footer(Parts& p) {
    GameObject* footer = UiBuild::Node("Footer", p.canvasObj, 0, p.footerTop - StageMapSceneBuilder::kFooterHeight / 2);
    UiBuild::Picture(*footer, SpriteNames::kHudBottomBar, {kWidth, StageMapSceneBuilder::kFooterHeight}, true);
    engine::Button* current = AddButton(footer, "CurrentStageButton", 300, 0, SpriteNames::kButtonRound, {76, 76}, "", false);
    UiBuild::Picture(*UiBuild::Node("Icon", &current->gameObject()), SpriteNames::kIconCurrentStage, {48, 48});
    StageMapCanvas* canvas = p.canvas;
    current->AddListener([canvas] { canvas->OnCurrentStageButtonClick(); });
    PromotionButtonTemplate::Build(footer, -290, 0);
}

// A window's body: a dimmed full screen that stops the pointer and the panel picture on it. Hidden.
GameObject* WindowPanel(GameObject* window, std::string_view picture, engine::Vector2 size) {
    GameObject* panel = UiBuild::Node("Panel", window);
    UiBuild::Dim(*panel);
    UiBuild::Picture(*UiBuild::Node("Body", panel), picture, size);
    panel->SetActive(false);
    return panel;
}

BriefConditionBase* Condition(GameObject* parent, int index, std::string key) {
    GameObject* go = UiBuild::Node("Condition" + std::to_string(index), parent);
    UiBuild::Picture(*go, SpriteNames::kHudGoalBack, {480, 72});
    UiBuild::Picture(*UiBuild::Node("Icon", go, -195, 0), SpriteNames::kConditions[index], {56, 56});
    engine::Text* name = UiBuild::Translated(*UiBuild::Node("Name", go, -60, 0), std::move(key), {200, 50}, 32);
    name->alignment = engine::Text::Alignment::Left;
    // Clear of the pill's rounded right end.
    engine::Text* count = UiBuild::Label(*UiBuild::Node("Count", go, 128, 0), "", {160, 50}, 36);
    count->alignment = engine::Text::Alignment::Right;
    count->bold = true;
    auto* c = go->AddComponent<BriefConditionBase>();
    c->SetCountText(count);
    return c;
}

void Brief(Parts& p) {
    GameObject* window = UiBuild::Node("BriefWindow", p.canvasObj);
    GameObject* panel = WindowPanel(window, SpriteNames::kBriefPanel, {600, 840});
    engine::Text* title = UiBuild::Label(*UiBuild::Node("StageNumber", panel, 0, 345), "", {440, 70}, 52);
    title->bold = true;

    GameObject* starRow = UiBuild::Node("Stars", panel, 0, 258);
    std::vector<engine::Image*> stars;
    for (int i = 0; i < 3; ++i)
        stars.push_back(UiBuild::Picture(*UiBuild::Node("Star" + std::to_string(i + 1), starRow, -100.0f + 100.0f * i,
                                                        i == 1 ? 8.0f : 0.0f),
                                         SpriteNames::kHudStarOff, {84, 84}));
    auto* starMng = starRow->AddComponent<BigStarManager>();
    starMng->SetSprites(engine::SpriteLibrary::Get(SpriteNames::kHudStarOn),
                        engine::SpriteLibrary::Get(SpriteNames::kHudStarOff));
    starMng->SetStars(std::move(stars));

    GameObject* best = UiBuild::Node("HighScore", panel, 110, 200);
    engine::Text* highScore = UiBuild::Label(*best, "", {200, 40}, 32);
    highScore->alignment = engine::Text::Alignment::Left;
    engine::Text* bestLabel = UiBuild::Translated(*UiBuild::Node("Label", best, -215, 0), "map.brief.best", {210, 40}, 28);
    bestLabel->alignment = engine::Text::Alignment::Right;

    GameObject* conditions = UiBuild::Node("Conditions", panel);
    const std::array<BriefConditionBase*, BriefWindow::kConditionCount> lines = {
        Condition(conditions, 0, "stage.goal.score"), Condition(conditions, 1, "stage.goal.gem"),
        Condition(conditions, 2, "stage.goal.mine"), Condition(conditions, 3, "stage.goal.click")};

    engine::Button* start = AddButton(panel, "StartButton", 0, -310, SpriteNames::kButtonStart, {280, 100}, "");
    TranslatedLabel(*start, "map.brief.start", 42)->bold = true;
    engine::Button* close = AddButton(panel, "CloseButton", 250, 370, SpriteNames::kButtonRound, {72, 72}, "");
    UiBuild::Picture(*UiBuild::Node("Icon", &close->gameObject()), SpriteNames::kIconBack, {44, 44});

    p.brief = window->AddComponent<BriefWindow>();
    p.brief->SetPanel(panel);
    p.brief->SetTexts(title, highScore);
    p.brief->SetStars(starMng);
    p.brief->SetConditions(lines);
    p.brief->SetStartButton(start);
    BriefWindow* brief = p.brief;
    close->AddListener([brief] { brief->WindowShowHide(false); });
    WindowFrame::OnBack(*panel, [brief] { brief->WindowShowHide(false); });
}

void Tip(Parts& p) {
    GameObject* window = UiBuild::Node("TipWindow", p.canvasObj);
    GameObject* panel = WindowPanel(window, SpriteNames::kTipPanel, {600, 760});
    engine::Text* title = UiBuild::Translated(*UiBuild::Node("Title", panel, 0, 310), "map.tip.title", {440, 70}, 48);
    title->bold = true;
    engine::Image* image = UiBuild::Picture(*UiBuild::Node("Image", panel, 0, 70), SpriteNames::kError, {480, 320});
    engine::Text* text = UiBuild::Label(*UiBuild::Node("Text", panel, 0, -210), "", {520, 200}, 32);
    p.tip = window->AddComponent<TipWindow>();
    p.tip->SetPanel(panel);
    p.tip->SetParts(image, text);
    TipWindow* tip = p.tip;
    WindowFrame::OnBack(*panel, [tip] { tip->WindowShowHide(false); });
}

}  // namespace

float StageMapSceneBuilder::RowMargin(float canvasHeight) {
    // The 8 rows of shortcuts recycle a row once it is past a screen edge, so 7 row steps must
    // reach across the whole screen: a taller screen spreads the rows further apart.
    const float rowStep = std::max(StageShortcutTemplate::kHeight + kShortcutMarginY, (canvasHeight + 10) / 7);
    return rowStep - StageShortcutTemplate::kHeight;
}

float StageMapSceneBuilder::CanvasHeight() {
    const float w = static_cast<float>(std::max(1, engine::Screen::width()));
    const float h = static_cast<float>(std::max(1, engine::Screen::height()));
    // The canvas fits its width on a screen taller than 9:16; the extra height is the map's.
    const float scale = std::min(w / engine::Canvas::referenceWidth, h / engine::Canvas::referenceHeight);
    return std::max(engine::Canvas::referenceHeight, h / scale);
}

void StageMapSceneBuilder::Build() {
    SceneCamera::Create();
    ResourceHolders::Ensure();
    SceneAudio::AddMusic("music_map");

    Parts p;
    p.height = CanvasHeight();
    p.canvasObj = GameObject::Create(kCanvasName);
    p.canvasObj->AddComponent<engine::Canvas>();
    p.canvas = p.canvasObj->AddComponent<StageMapCanvas>();
    // The canvas's handlers (back key, current stage, testers' buttons) click with it.
    auto* click = p.canvasObj->AddComponent<engine::AudioSource>();
    click->clip = &SoundClips::ButtonClick();
    p.canvas->SetButtonClickSound(click);
    // Drawing order is creation order: the map, its bars, the windows, the fade on top.
    Background(p);
    ScrollView(p);
    TopBar(p);
    Footer(p);
    SideButtons(p);
    Brief(p);
    Tip(p);
    p.canvas->SetShopWindow(ShopWindowTemplate::Build(p.canvasObj));
    StageMapCanvas* canvas = p.canvas;
    const OptionsWindowTemplate::Windows options =
        OptionsWindowTemplate::Build(p.canvasObj, [canvas] { return canvas->GetAllUiTranslator(); });
    p.canvas->SetOptionWindows(options.options, options.language, options.rating);
    BoardWindowTemplate::Build(p.canvasObj);
    p.canvas->SetQuitWindow(QuitWindowTemplate::Build(p.canvasObj));
    p.canvas->SetFadeInPanel(FadeTemplate::FadeInPanel(p.canvasObj));

    p.shortcuts->SetCanvas(p.canvas);
    p.canvas->SetShortcutManager(p.shortcuts);
    p.brief->SetTipWindow(p.tip);
    p.canvas->SetBriefWindow(p.brief);
    p.canvas->SetTipWindow(p.tip);

    auto* back = p.canvasObj->AddComponent<larkspur::fennel::extensions::AndroidButtonHandler>();
    back->OnBackButton.push_back([canvas] { canvas->OnBackButtonPress(); });
}
