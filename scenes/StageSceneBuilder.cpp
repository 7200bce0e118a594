#include "scenes/StageSceneBuilder.h"

#include <array>

#include "board/CellbackManager.h"
#include "board/MainBoard.h"
#include "board/PerfectTurn.h"
#include "board/RecommendCell.h"
#include "board/ScoreManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Camera.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteClip.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/OptionWindow.h"
#include "game/RewardIcon.h"
#include "scenes/ResourceHolders.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneCamera.h"
#include "scenes/SoundClips.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/CellTemplate.h"
#include "scenes/templates/SpentSlotTemplate.h"
#include "scenes/templates/ClearGradeBannerTemplate.h"
#include "scenes/templates/ClickLossEffectTemplate.h"
#include "scenes/templates/ClosingBannerTemplate.h"
#include "scenes/templates/EffectClip.h"
#include "scenes/templates/ItemButtonTemplate.h"
#include "scenes/templates/ItemDropEffectTemplate.h"
#include "scenes/templates/MineWarningBannerTemplate.h"
#include "scenes/templates/MonsterTemplate.h"
#include "scenes/templates/OutOfMovesBannerTemplate.h"
#include "scenes/templates/RewardIconTemplate.h"
#include "scenes/templates/ScoreAddEffectTemplate.h"
#include "scenes/templates/ScoreMultiEffectTemplate.h"
#include "scenes/templates/ScoreUpBannerTemplate.h"
#include "scenes/templates/OptionsWindowTemplate.h"
#include "scenes/templates/ShopWindowTemplate.h"
#include "scenes/templates/WindowFrame.h"
#include "scenes/templates/StageCompleteBannerTemplate.h"
#include "scenes/templates/StarLineEffectTemplate.h"
#include "scenes/templates/SurplusScoreEffectTemplate.h"
#include "scenes/templates/TutorialOverlayTemplate.h"
#include "stage/AnimationEffect.h"
#include "stage/BlockerManager.h"
#include "stage/BoardCamera.h"
#include "stage/ClearConditionUiManager.h"
#include "stage/ClickCountSaleWindow.h"
#include "stage/GameStageCanvas.h"
#include "stage/GameStageEffectManager.h"
#include "stage/GameStageGold.h"
#include "stage/GameStageItemManager.h"
#include "stage/GoalWindow.h"
#include "stage/PauseWindow.h"
#include "stage/ProgressBar.h"
#include "stage/ProgressGauge.h"
#include "stage/ScreenEdgeAnchor.h"
#include "stage/TutorialUiManager.h"
#include "services/extensions/AndroidButtonHandler.h"
#include "util/ButtonKey.h"
#include "util/OrthoCameraScaler.h"

namespace {

using engine::GameObject;

// The HUD in canvas units (720 x 1280, origin at the centre). The board sits at the world origin and
// a 10 x 10 board spans y -352 … 352; the bands above and below are the HUD's.
constexpr float kRowTop = 602;      // pause button, stage number, clicks left
constexpr float kRowScore = 530;    // score and goal score
constexpr float kRowGauge = 478;    // star gauge
constexpr float kRowGoals = 404;    // gem and mine counters, under the top bar's wave
constexpr float kRowGold = -410;    // gold (and its caution), over the bottom bar's wave
constexpr float kRowItems = -548;   // item bar; its buttons go rightwards from its left end
constexpr float kItemBarLeft = -290;
// The goal counters and the gold are the HUD's pieces nearest the board: it keeps this far off them,
// and off the screen's sides.
constexpr engine::Vector2 kGoalBack{160, 50};
constexpr engine::Vector2 kGoldBack{220, 52};
constexpr float kBoardGap = 10;
constexpr float kTopBarBottom = 416;     // the wave between the gauge and the goal counters
constexpr float kBottomBarTop = -436;    // the wave under the gold
constexpr float kBarHeight = 200;
constexpr float kGaugeWidth = 440;
// The bars' fills reach past the reference screen: a taller screen shows more above and below.
constexpr float kFillTo = 1040;
constexpr engine::Color kBarEdge{5 / 255.0f, 14 / 255.0f, 26 / 255.0f, 1};  // the bars' outer colour
// The deep sea behind the board, a little darker so that the cells stand out.
constexpr engine::Color kBackdropTint{0.75f, 0.75f, 0.8f, 1};
constexpr float kPopupZ = -1;  // recommendation marker in front of the cells, behind cell effects
constexpr engine::Color kSoftText{1, 1, 1, 0.8f};

// Every part the wiring step needs, as the steps make them.
struct Parts {
    engine::Camera* camera = nullptr;
    GameObject* canvasObj = nullptr;
    GameStageCanvas* canvas = nullptr;
    engine::AudioSource* buttonSound = nullptr;
    engine::Text* stageText = nullptr;
    engine::Text* realScore = nullptr;
    ClearConditionUiManager* goals = nullptr;
    ScoreManager* score = nullptr;
    GameObject* mineWarning = nullptr;
    PerfectTurn* perfectTurn = nullptr;
    GameStageItemManager* items = nullptr;
    TutorialUiManager* tutorial = nullptr;
    GoalWindow* goalWindow = nullptr;
    ClickCountSaleWindow* saleWindow = nullptr;
    PauseWindow* pauseWindow = nullptr;
    engine::Button* pauseButton = nullptr;
    engine::Button* shopButton = nullptr;
    engine::Button* settingsButton = nullptr;
    engine::Button* saleShopButton = nullptr;
    ShopBackground* shop = nullptr;
    OptionWindow* options = nullptr;
    engine::Button* goldUpButton = nullptr;
    std::vector<engine::Button*> soundButtons;  // play the click sound when pressed
    GameStageEffectManager* effects = nullptr;
    RecommendCell* recommend = nullptr;
    BlockerManager* blockers = nullptr;
    MainBoard* board = nullptr;
    CellbackManager* cellBack = nullptr;
    engine::AudioSource* openAudio = nullptr;
    std::array<GameObject*, StageStateManager::kStateCount> stateHosts{};
};

const engine::Sprite* Sprite(std::string_view name) { return engine::SpriteLibrary::Get(name); }

// The board's frame, canvas units wide at the reference view.
float FrameWidth() { return static_cast<float>(Sprite(SpriteNames::CellBack("ct"))->height); }

// A framed picture drawn at another size than its own keeps its corners.
engine::Image* Framed(GameObject& go, std::string_view sprite, engine::Vector2 size, bool raycast = false) {
    engine::Image* img = UiBuild::Picture(go, sprite, size, raycast);
    img->SetType(engine::Image::Type::Sliced);
    return img;
}

// A static text: its key's text now, and a translator that renews it when the language changes.
// A button with its picture and, when it has a text key, a label "Label" kept inside the picture.
engine::Button* AddButton(GameObject* parent, std::string name, float x, float y, std::string_view sprite,
                          engine::Vector2 size, std::string labelKey) {
    GameObject* go = UiBuild::Node(std::move(name), parent, x, y);
    // The button is the element the pointer hits; the picture under it only draws.
    Framed(*go, sprite, size);
    auto* button = go->AddComponent<engine::Button>();
    button->size = size;
    if (!labelKey.empty())
        UiBuild::Translated(*UiBuild::Node("Label", go), std::move(labelKey), {size.x - 24, size.y - 16}, 36)->bold = true;
    return button;
}

// A window's body: a dimmed full screen that stops the pointer, and the panel on it. Hidden.
GameObject* WindowPanel(GameObject* window, std::string titleKey, engine::Vector2 body) {
    GameObject* panel = UiBuild::Node("Panel", window);
    UiBuild::Dim(*panel);
    Framed(*UiBuild::Node("Body", panel), SpriteNames::kWindowPanel, body);
    UiBuild::Translated(*UiBuild::Node("Title", panel, 0, body.y / 2 - 60), std::move(titleKey), {body.x - 80, 70}, 48)->bold =
        true;
    panel->SetActive(false);
    return panel;
}

ClearConditionUiManager::Counter GoalCounter(GameObject* parent, std::string name, float x, std::string_view icon) {
    GameObject* back = UiBuild::Node(std::move(name), parent, x, kRowGoals);
    ClearConditionUiManager::Counter c;
    c.back = Framed(*back, SpriteNames::kHudGoalBack, kGoalBack);
    c.icon = UiBuild::Picture(*UiBuild::Node("Icon", back, -48, 0), icon, {44, 44});
    c.text = UiBuild::Label(*UiBuild::Node("Text", back, 24, 0), "", {96, 48}, 36);
    c.text->bold = true;
    return c;
}

// The bars behind the HUD, their waves towards the board; beyond their outer edges a plain fill of
// their outer colour, for taller screens.
void BuildBars(Parts& p) {
    const float top = kTopBarBottom + kBarHeight;
    const float bottom = kBottomBarTop - kBarHeight;
    UiBuild::Picture(*UiBuild::Node("TopFill", p.canvasObj, 0, (top + kFillTo) / 2), "",
                     {engine::Canvas::referenceWidth, kFillTo - top})
        ->SetColor(kBarEdge);
    UiBuild::Picture(*UiBuild::Node("TopBar", p.canvasObj, 0, kTopBarBottom + kBarHeight / 2), SpriteNames::kHudTopBar,
                     {engine::Canvas::referenceWidth, kBarHeight});
    UiBuild::Picture(*UiBuild::Node("BottomFill", p.canvasObj, 0, (bottom - kFillTo) / 2), "",
                     {engine::Canvas::referenceWidth, bottom + kFillTo})
        ->SetColor(kBarEdge);
    UiBuild::Picture(*UiBuild::Node("BottomBar", p.canvasObj, 0, kBottomBarTop - kBarHeight / 2),
                     SpriteNames::kHudBottomBar, {engine::Canvas::referenceWidth, kBarHeight});
}

// The stage number, the clicks left and the pause button.
void BuildTopRow(Parts& p) {
    p.pauseButton = AddButton(p.canvasObj, StageSceneBuilder::kPauseButtonName, -308, kRowTop,
                              SpriteNames::kButtonPause, {76, 76}, "");
    p.stageText = UiBuild::Label(*UiBuild::Node("StageLevel", p.canvasObj, -120, kRowTop), "", {250, 56}, 40);
    p.stageText->alignment = engine::Text::Alignment::Left;
    p.stageText->bold = true;

    UiBuild::Picture(*UiBuild::Node("ClickIcon", p.canvasObj, 178, kRowTop), SpriteNames::kHudClickIcon, {52, 52});
    constexpr float kClicksX = 268;
    // Behind the number, pulsing while few clicks are left; shown and sped up by the goal counters.
    GameObject* warning = UiBuild::Node("ClickWarning", p.canvasObj, kClicksX, kRowTop);
    UiBuild::Picture(*warning, SpriteNames::kHudClickWarning, {130, 84});
    engine::AnimationClip pulse = EffectClip::Looks("ClickWarning", 0.6f);
    pulse.loop = true;
    pulse.alpha = EffectClip::Curve({{0, 0.25f}, {0.3f, 1}, {0.6f, 0.25f}});
    pulse.scaleX = EffectClip::Curve({{0, 0.9f}, {0.3f, 1.12f}, {0.6f, 0.9f}});
    pulse.scaleY = pulse.scaleX;
    warning->AddComponent<engine::Animator>()->AddClip(std::move(pulse));
    warning->SetActive(false);
    GameObject* clicks = UiBuild::Node("ClickCount", p.canvasObj, kClicksX, kRowTop);
    engine::Text* clickText = UiBuild::Label(*clicks, "", {110, 64}, 52);
    clickText->bold = true;

    p.goals = clicks->AddComponent<ClearConditionUiManager>();
    p.goals->SetClickCount(clickText, warning);
    p.goals->SetGemCounter(GoalCounter(p.canvasObj, "GemCount", -150, SpriteNames::kGem));
    p.goals->SetMineCounter(GoalCounter(p.canvasObj, "MineCount", 150, SpriteNames::kMine));
}

// The score, its goal, the star gauge and the final score-up copy.
void BuildScore(Parts& p) {
    GameObject* scoreObj = UiBuild::Node("Score", p.canvasObj, 0, kRowScore);
    engine::Text* score = UiBuild::Label(*scoreObj, "0", {300, 64}, 52);
    score->bold = true;
    // The point goal, with its word above it; both hide on a stage without one.
    GameObject* goalObj = UiBuild::Node("GoalScore", scoreObj, 250, -8);
    engine::Text* goal = UiBuild::Label(*goalObj, "", {180, 40}, 30);
    UiBuild::Translated(*UiBuild::Node("Label", goalObj, 0, 30), "stage.hud.goal", {180, 26}, 22, kSoftText);
    GameObject* fx = engine::Instantiate(ScoreUpBannerTemplate::Get(), scoreObj);
    // The record's exact points beside the counting score: for testers only.
    GameObject* realObj = UiBuild::Node("RealScore", scoreObj, -250, 0);
    p.realScore = UiBuild::Label(*realObj, "0", {170, 40}, 24, kSoftText);
    realObj->SetActive(engine::Application::IsDevelopmentBuild());

    GameObject* gaugeObj = UiBuild::Node("Gauge", p.canvasObj, 0, kRowGauge);
    Framed(*gaugeObj, SpriteNames::kHudGaugeBack, {kGaugeWidth, 28});
    auto* gauge = gaugeObj->AddComponent<ProgressGauge>();
    GameObject* barObj = UiBuild::Node("Bar", gaugeObj);
    auto* bar = barObj->AddComponent<ProgressBar>();
    engine::Image* fill = UiBuild::Picture(*barObj, SpriteNames::kHudGaugeBar, {kGaugeWidth - 20, 20});
    fill->SetFillAmount(0);
    bar->SetImage(fill);
    std::array<engine::Image*, 3> marks{};
    for (int i = 0; i < 3; ++i)
        marks[i] = UiBuild::Picture(*UiBuild::Node("Star" + std::to_string(i + 1), gaugeObj, 0, 0),
                                    SpriteNames::kHudStarOff, {40, 40});
    gauge->SetBar(bar);
    gauge->SetLines(marks);
    gauge->SetLineOnEffect(&StarLineEffectTemplate::Get());
    gauge->SetStarOnSprite(Sprite(SpriteNames::kHudStarOn));
    gauge->SetMargin(10);

    p.score = scoreObj->AddComponent<ScoreManager>();
    p.score->SetTexts(goal, score, fx->GetComponent<engine::Text>());
    p.score->SetGauge(gauge);
    p.score->SetScoreUpAni(fx->GetComponent<engine::Animator>(), ScoreUpBannerTemplate::kState);
}

// The gold (with the testers' gold-up button) and the place of the item bar.
void BuildBottomRow(Parts& p) {
    GameObject* goldObj = UiBuild::Node("Gold", p.canvasObj, 220, kRowGold);
    Framed(*UiBuild::Node("Back", goldObj, 12, 0), SpriteNames::kHudGoalBack, kGoldBack);
    UiBuild::Picture(*UiBuild::Node("Icon", goldObj, -70, 0), SpriteNames::kHudGoldIcon, {44, 44});
    engine::Text* goldText = UiBuild::Label(*UiBuild::Node("Text", goldObj, 30, 0), "0", {140, 44}, 32);
    goldText->alignment = engine::Text::Alignment::Left;
    goldText->bold = true;
    GameObject* cautionObj = UiBuild::Node("Caution", goldObj, -375, 0);
    engine::Text* caution = UiBuild::Translated(*cautionObj, "stage.gold.caution", {400, 48}, 24, {1, 0.45f, 0.35f, 1});
    caution->alignment = engine::Text::Alignment::Right;
    cautionObj->SetActive(false);
    // The gold is the shop's button: a tap opens the shop, the chest at its end says so.
    auto* shopButton = goldObj->AddComponent<engine::Button>();
    shopButton->size = {240, 56};
    UiBuild::Picture(*UiBuild::Node("ShopIcon", goldObj, 96, 0), SpriteNames::kIconShop, {46, 46});
    p.shopButton = shopButton;
    auto* gold = goldObj->AddComponent<GameStageGold>();
    gold->SetTexts(goldText, caution);
    if (engine::Application::IsDevelopmentBuild()) {
        p.goldUpButton = AddButton(goldObj, "GoldUpButton", -135, 0, SpriteNames::kButtonPlain, {48, 48}, "");
        UiBuild::Label(*UiBuild::Node("Label", &p.goldUpButton->gameObject()), "+", {40, 40}, 36)->bold = true;
    }

    GameObject* bar = UiBuild::Node("ItemBar", p.canvasObj, kItemBarLeft, kRowItems);
    p.items = bar->AddComponent<GameStageItemManager>();
    p.items->SetGold(gold);
    p.items->SetButtonTemplate(&ItemButtonTemplate::Get(), ItemButtonTemplate::kSpacing);
}

// Banners built into the screen once and replayed.
void BuildBanners(Parts& p) {
    p.mineWarning = engine::Instantiate(MineWarningBannerTemplate::Get(), p.canvasObj);
    GameObject* grade = engine::Instantiate(ClearGradeBannerTemplate::Get(), p.canvasObj);
    grade->transform().SetLocalPosition({0, 150, 0});
    p.perfectTurn = grade->GetComponent<PerfectTurn>();
}

// The tutorial overlay; its caption keeps clear of the board's frame, the goal counters and the gold.
void BuildTutorial(Parts& p) {
    GameObject* tutorial = engine::Instantiate(TutorialOverlayTemplate::Get(), p.canvasObj);
    p.tutorial = tutorial->GetComponent<TutorialUiManager>();
    p.tutorial->SetCaptionBounds(kRowGoals - 28, kRowGold + 28, FrameWidth());
    for (const char* path : {StageSceneBuilder::kTutorialNextPath, StageSceneBuilder::kTutorialSkipPath})
        p.soundButtons.push_back(p.canvasObj->FindChild(path)->GetComponent<engine::Button>());
}

// One goal line: the number on the right; its picture and word ride along as children, since the
// window moves the line's text.
engine::Text* GoalLine(GameObject* body, std::string name, std::string_view icon, std::string key) {
    GameObject* line = UiBuild::Node(std::move(name), body, 90, 0);
    engine::Text* number = UiBuild::Label(*line, "", {220, 56}, 42);
    number->alignment = engine::Text::Alignment::Right;
    number->bold = true;
    UiBuild::Picture(*UiBuild::Node("Icon", line, -260, 0), icon, {52, 52});
    UiBuild::Translated(*UiBuild::Node("Label", line, -150, 0), std::move(key), {160, 48}, 34)->alignment =
        engine::Text::Alignment::Left;
    return number;
}

// The goal window: a tap anywhere on it starts the stage.
void BuildGoalWindow(Parts& p) {
    GameObject* window = UiBuild::Node("GoalWindow", p.canvasObj);
    GameObject* body = UiBuild::Node("Body", window);
    UiBuild::Dim(*body);
    auto* tap = body->AddComponent<engine::Button>();
    tap->size = UiBuild::kWholeScreen;
    // On a keyboard, Return or Space taps it.
    body->AddComponent<ButtonKey>()->keyCode = engine::Key::Return;
    body->AddComponent<ButtonKey>()->keyCode = engine::Key::Space;
    Framed(*UiBuild::Node("Panel", body, 0, -30), SpriteNames::kWindowPanel, {560, 480});
    UiBuild::Translated(*UiBuild::Node("Title", body, 0, 162), "stage.goal.title", {440, 70}, 50)->bold = true;
    engine::Text* score = GoalLine(body, "Score", SpriteNames::kHudStarOn, "stage.goal.score");
    engine::Text* gem = GoalLine(body, "Gem", SpriteNames::kGem, "stage.goal.gem");
    engine::Text* mine = GoalLine(body, "Mine", SpriteNames::kMine, "stage.goal.mine");
    UiBuild::Translated(*UiBuild::Node("Tap", body, 0, -228), "stage.goal.tap", {440, 40}, 26, kSoftText);
    body->SetActive(false);
    p.goalWindow = window->AddComponent<GoalWindow>();
    GoalWindow* goal = p.goalWindow;
    WindowFrame::OnBack(*body, [goal] { goal->OnClickPanel(); });
    p.goalWindow->SetBackPanel(body);
    p.goalWindow->SetTexts(score, gem, mine);
}

// The click sale window: the offer, its price, buy and close.
void BuildSaleWindow(Parts& p) {
    GameObject* window = UiBuild::Node("SaleWindow", p.canvasObj);
    GameObject* panel = WindowPanel(window, "stage.sale.title", {580, 560});
    // The extra clicks on top, the other goods in a row under them, then the price and the buttons.
    GameObject* clickIcon = engine::Instantiate(RewardIconTemplate::Get(), panel);
    clickIcon->SetName("SaleClickCount");
    clickIcon->transform().SetLocalPosition({0, 100, 0});
    GameObject* rewardBack = UiBuild::Node("RewardBack", panel, 0, -38);
    // Placed so that a three-digit price and its coin sit centred.
    GameObject* priceObj = UiBuild::Node("Price", panel, 90, -140);
    engine::Text* price = UiBuild::Label(*priceObj, "", {200, 48}, 40);
    price->alignment = engine::Text::Alignment::Left;
    price->bold = true;
    UiBuild::Picture(*UiBuild::Node("GoldIcon", priceObj, -130, 0), SpriteNames::kHudGoldIcon, {44, 44});
    engine::Button* buy = AddButton(panel, "BuyButton", -130, -212, SpriteNames::kButtonPlain, {220, 80}, "stage.sale.buy");
    engine::Button* close =
        AddButton(panel, "CloseButton", 130, -212, SpriteNames::kButtonPlain, {220, 80}, "stage.sale.close");
    p.soundButtons.insert(p.soundButtons.end(), {buy, close});
    p.saleWindow = window->AddComponent<ClickCountSaleWindow>();
    p.saleWindow->SetPanel(panel);
    p.saleWindow->SetClickCountIcon(clickIcon->GetComponent<RewardIcon>());
    p.saleWindow->SetRewardIcon(&RewardIconTemplate::Get(), rewardBack);
    p.saleWindow->SetPriceText(price);
    p.saleWindow->SetButtons(buy, close);
    ClickCountSaleWindow* sale = p.saleWindow;
    WindowFrame::OnBack(*panel, [sale] { sale->OnCloseButtonClick(); });

    // Too little gold: why, and the shop or a video for more, under the offer.
    GameObject* noGold = UiBuild::Node("NoGold", panel, 0, -400);
    Framed(*noGold, SpriteNames::kWindowPanel, {600, 250}, true);
    UiBuild::Translated(*UiBuild::Node("Text", noGold, 0, 70), "stage.sale.nogold", {540, 70}, 26,
                        {1, 0.75f, 0.6f, 1});
    p.saleShopButton =
        AddButton(noGold, "ShopButton", -175, -40, SpriteNames::kButtonPlain, {190, 100}, "stage.sale.shop");
    p.soundButtons.push_back(p.saleShopButton);
    ShopWindowTemplate::VideoButton(noGold, 95, -40, 330);
    noGold->SetActive(false);
    p.saleWindow->SetNoGoldPanel(noGold);
}

// The pause window: resume, the options, or give the stage up.
void BuildPauseWindow(Parts& p) {
    GameObject* window = UiBuild::Node("PauseWindow", p.canvasObj);
    GameObject* panel = WindowPanel(window, "stage.pause.title", {540, 560});
    engine::Button* resume =
        AddButton(panel, "ResumeButton", 0, 80, SpriteNames::kButtonPlain, {320, 100}, "stage.pause.resume");
    p.settingsButton =
        AddButton(panel, "SettingsButton", 0, -40, SpriteNames::kButtonPlain, {320, 100}, "stage.pause.settings");
    engine::Button* exit =
        AddButton(panel, "ExitButton", 0, -160, SpriteNames::kButtonPlain, {320, 100}, "stage.pause.exit");
    p.soundButtons.insert(p.soundButtons.end(), {resume, p.settingsButton, exit});
    p.pauseWindow = window->AddComponent<PauseWindow>();
    p.pauseWindow->SetPanel(panel);
    p.pauseWindow->SetButtons(resume, exit);
    PauseWindow* pause = p.pauseWindow;
    WindowFrame::OnBack(*panel, [pause] { pause->OnResumeButtonClick(); });
}

// On a screen taller than 9:16 the HUD keeps to the screen's edges; the board stays in the middle.
void AnchorHud(Parts& p) {
    using Edge = ScreenEdgeAnchor::Edge;
    const std::pair<const char*, Edge> pieces[] = {
        {"TopFill", Edge::Top},       {"TopBar", Edge::Top},       {StageSceneBuilder::kPauseButtonName, Edge::Top},
        {"StageLevel", Edge::Top},    {"ClickIcon", Edge::Top},    {"ClickWarning", Edge::Top},
        {"ClickCount", Edge::Top},    {"Score", Edge::Top},        {"Gauge", Edge::Top},
        {"GemCount", Edge::Top},      {"MineCount", Edge::Top},    {"BottomFill", Edge::Bottom},
        {"BottomBar", Edge::Bottom},  {"Gold", Edge::Bottom},      {"ItemBar", Edge::Bottom},
    };
    for (const auto& [name, edge] : pieces)
        if (GameObject* go = p.canvasObj->FindChild(name))
            go->AddComponent<ScreenEdgeAnchor>()->Init(edge);
}

void BuildCanvas(Parts& p) {
    p.canvasObj = GameObject::Create(StageSceneBuilder::kCanvasName);
    p.canvasObj->AddComponent<engine::Canvas>();
    p.canvas = p.canvasObj->AddComponent<GameStageCanvas>();
    p.buttonSound = p.canvasObj->AddComponent<engine::AudioSource>();
    p.buttonSound->clip = &SoundClips::ButtonClick();
    // Drawing order is creation order: HUD, banners, tutorial, then the windows on top.
    BuildBars(p);
    BuildTopRow(p);
    BuildScore(p);
    BuildBottomRow(p);
    AnchorHud(p);
    BuildBanners(p);
    BuildTutorial(p);
    BuildGoalWindow(p);
    BuildSaleWindow(p);
    BuildPauseWindow(p);
    p.shop = ShopWindowTemplate::Build(p.canvasObj);
    GameStageCanvas* canvas = p.canvas;
    p.options = OptionsWindowTemplate::Build(p.canvasObj, [canvas] { return canvas->GetAllUiTranslator(); }).options;
}

// The camera frames the board in the band between the goal counters and the gold.
void FrameBoard(Parts& p) {
    const BoardCamera::Band band{kRowGoals - kGoalBack.y / 2 - kBoardGap, kRowGold + kGoldBack.y / 2 + kBoardGap,
                                 engine::Canvas::referenceWidth - 2 * kBoardGap};
    auto* scaler = p.camera->GetComponent<OrthoCameraScaler>();
    p.camera->gameObject().AddComponent<BoardCamera>()->Init(p.board, scaler,
                                                             FrameWidth() / BoardCamera::kUnitsPerWorldUnit, band);
}

// The world side: effects, the marker, monsters and the board with its frame and state hosts.
void BuildWorld(Parts& p) {
    p.effects = GameObject::Create("StageEffects")->AddComponent<GameStageEffectManager>();

    GameObject* marker = GameObject::Create("RecommendCell");
    marker->transform().SetLocalPosition({0, 0, kPopupZ});
    EffectClip::Picture(*marker, SpriteNames::kRecommendMarker, EffectClip::kOrderCellMark + 1);
    auto* sparkle = GameObject::Create("Particles", marker)->AddComponent<engine::ParticleSystem>();
    sparkle->loop = true;
    // A slow, soft twinkle drifting out of the marker while it waits for the player.
    sparkle->sprite = SpriteNames::kSmallStarOn;
    sparkle->count = 6;
    sparkle->startSpeed = 0.45f;
    sparkle->startLifetime = 1.2f;
    sparkle->startSize = 0.16f;
    sparkle->sortingOrder = EffectClip::kOrderCellMark + 2;
    p.recommend = marker->AddComponent<RecommendCell>();
    p.recommend->particle_ = sparkle;

    p.blockers = GameObject::Create("Blockers")->AddComponent<BlockerManager>();

    GameObject* boardObj = GameObject::Create(StageSceneBuilder::kBoardName);
    GameObject* states = GameObject::Create("States", boardObj);
    for (int i = 0; i < StageStateManager::kStateCount; ++i)
        p.stateHosts[i] = GameObject::Create("State" + std::string(Name(static_cast<StageState>(i))), states);

    // Beside the board rather than under it, so that the cells' clip leaves the frame whole.
    GameObject* backObj = GameObject::Create("CellBack");
    p.cellBack = backObj->AddComponent<CellbackManager>();
    p.cellBack->clip = boardObj->AddComponent<engine::SpriteClip>();
    engine::SpriteRenderer** pieces[9] = {&p.cellBack->lt, &p.cellBack->ct, &p.cellBack->rt,
                                          &p.cellBack->lm, &p.cellBack->cm, &p.cellBack->rm,
                                          &p.cellBack->lb, &p.cellBack->cb, &p.cellBack->rb};
    for (int i = 0; i < 9; ++i) {
        const std::string_view piece = SpriteNames::kCellBackPieces[i];
        GameObject* go = GameObject::Create(std::string(piece), backObj);
        *pieces[i] = EffectClip::Picture(*go, SpriteNames::CellBack(piece), EffectClip::kOrderCell - 1);
    }

    p.openAudio = boardObj->AddComponent<engine::AudioSource>();
    // Last: by the time the board starts, every other part of the scene has woken and started.
    p.board = boardObj->AddComponent<MainBoard>();
}

void Wire(Parts& p) {
    MainBoard* board = p.board;
    GameStageCanvas* canvas = p.canvas;

    board->SetCellTemplate(&CellTemplate::Get());
    board->SetSpentSlotTemplate(&SpentSlotTemplate::Get());
    board->SetCanvas(canvas);
    board->SetEffectManager(p.effects);
    board->SetRecommendCell(p.recommend);
    board->SetCellBack(p.cellBack);
    board->SetBlockerManager(p.blockers);
    p.blockers->SetBlockerTemplate(&MonsterTemplate::Get());
    board->SetClearConditionUi(p.goals);
    const auto& open = SoundClips::CellOpen();
    board->SetOpenAudio(p.openAudio, {&open[0], &open[1], &open[2]});
    board->SetStateHosts(p.stateHosts);

    canvas->SetCamera(p.camera);
    canvas->SetTexts(p.stageText, p.realScore);
    canvas->SetScoreManager(p.score);
    canvas->SetClearConditionUi(p.goals);
    canvas->SetMineWarning(p.mineWarning, MineWarningBannerTemplate::kState);
    canvas->SetPerfectTurn(p.perfectTurn);
    canvas->SetItemManager(p.items);
    canvas->SetGoalWindow(p.goalWindow);
    canvas->SetTutorialUi(p.tutorial);
    canvas->SetSaleWindow(p.saleWindow);
    canvas->SetPauseWindow(p.pauseWindow);
    canvas->SetShopWindow(p.shop);
    canvas->SetBannerTemplates(&StageCompleteBannerTemplate::Get(), &OutOfMovesBannerTemplate::Get(),
                               &ClosingBannerTemplate::Get());
    canvas->SetButtonClickSound(p.buttonSound);
    canvas->SetEffectManager(p.effects);

    p.effects->SetBoard(board);
    p.effects->SetCanvas(canvas);
    p.effects->SetTemplates(&ScoreAddEffectTemplate::Get(), &ScoreMultiEffectTemplate::Get(),
                            &ClickLossEffectTemplate::Get(), &ItemDropEffectTemplate::Get(),
                            &SurplusScoreEffectTemplate::Get());

    p.goalWindow->SetBoard(board);
    p.saleWindow->SetBoard(board);
    p.saleWindow->SetItemManager(p.items);
    p.pauseWindow->exitGameButtonClickEvent.push_back([board] { board->OnExitGameButtonClick(); });
    OptionWindow* options = p.options;
    p.settingsButton->AddListener([options] { options->WindowShowHide(true); });
    p.pauseButton->AddListener([canvas] {
        canvas->PlayButtonClickSound();
        canvas->OnBackButtonPress();
    });
    p.saleShopButton->AddListener([canvas] { canvas->ShowShopWindow(); });
    p.shopButton->AddListener([canvas] {
        canvas->PlayButtonClickSound();
        canvas->ShowShopWindow();
    });
    if (p.goldUpButton)
        p.goldUpButton->AddListener([canvas] {
            canvas->PlayButtonClickSound();
            canvas->OnGoldUpButtonClick();
        });
    for (engine::Button* b : p.soundButtons)
        b->AddListener([canvas] { canvas->PlayButtonClickSound(); });
    // The device's back key (Escape on a desktop) does what the pause button does.
    auto* back = p.canvasObj->AddComponent<larkspur::fennel::extensions::AndroidButtonHandler>();
    back->OnBackButton.push_back([canvas] { canvas->OnBackButtonPress(); });
}

}  // namespace

void StageSceneBuilder::Build() {
    Parts p;
    p.camera = SceneCamera::Create(kBackdropTint);
    ResourceHolders::Ensure();
    SceneAudio::AddMusic(SoundClips::MusicStage().name);
    BuildCanvas(p);
    BuildWorld(p);
    FrameBoard(p);
    Wire(p);
}
