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
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "scenes/ResourceHolders.h"
#include "scenes/SceneCamera.h"
#include "scenes/SoundClips.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/CellTemplate.h"
#include "scenes/templates/ClearGradeBannerTemplate.h"
#include "scenes/templates/ClickLossEffectTemplate.h"
#include "scenes/templates/ClosingBannerTemplate.h"
#include "scenes/templates/EffectClip.h"
#include "scenes/templates/ItemDropEffectTemplate.h"
#include "scenes/templates/MineWarningBannerTemplate.h"
#include "scenes/templates/OutOfMovesBannerTemplate.h"
#include "scenes/templates/RewardIconTemplate.h"
#include "scenes/templates/ScoreAddEffectTemplate.h"
#include "scenes/templates/ScoreMultiEffectTemplate.h"
#include "scenes/templates/ScoreUpBannerTemplate.h"
#include "scenes/templates/StageCompleteBannerTemplate.h"
#include "scenes/templates/StarLineEffectTemplate.h"
#include "scenes/templates/SurplusScoreEffectTemplate.h"
#include "stage/AnimationEffect.h"
#include "stage/BlockerManager.h"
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
#include "stage/TutorialUiManager.h"

namespace {

using engine::GameObject;

// Canvas rows of the HUD (y of each element's centre).
constexpr float kRowTop = 590;      // pause button, stage number, clicks left
constexpr float kRowScore = 505;    // score and goal score
constexpr float kRowGauge = 455;    // star gauge
constexpr float kRowGoals = 395;    // gem and mine counters
constexpr float kRowItems = -560;   // item bar
constexpr float kRowGold = -440;    // gold
constexpr float kGaugeWidth = 420;
constexpr engine::Vector2 kFullScreen{engine::Canvas::referenceWidth, engine::Canvas::referenceHeight};
constexpr engine::Vector2 kWindowBody{580, 520};
constexpr float kPopupZ = -1;  // recommendation marker in front of the cells, behind cell effects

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
    GameStageEffectManager* effects = nullptr;
    RecommendCell* recommend = nullptr;
    BlockerManager* blockers = nullptr;
    MainBoard* board = nullptr;
    CellbackManager* cellBack = nullptr;
    engine::AudioSource* openAudio = nullptr;
    std::array<GameObject*, StageStateManager::kStateCount> stateHosts{};
};

const engine::Sprite* Sprite(std::string_view name) { return engine::SpriteLibrary::Get(name); }

engine::Button* AddButton(GameObject* parent, std::string name, float x, float y, std::string_view sprite,
                          engine::Vector2 size, std::string label) {
    GameObject* go = UiBuild::Node(std::move(name), parent, x, y);
    return UiBuild::Press(*go, sprite, size, std::move(label));
}

// A window's body: a dimmed full screen that stops the pointer, and the panel on it. Hidden.
GameObject* WindowPanel(GameObject* window, std::string_view title) {
    GameObject* panel = UiBuild::Node("Panel", window);
    UiBuild::Picture(*panel, SpriteNames::kWindowDim, kFullScreen, true);
    UiBuild::Picture(*UiBuild::Node("Body", panel), SpriteNames::kWindowPanel, kWindowBody);
    UiBuild::Label(*UiBuild::Node("Title", panel, 0, 200), std::string(title), {500, 70}, 48);
    panel->SetActive(false);
    return panel;
}

ClearConditionUiManager::Counter GoalCounter(GameObject* parent, std::string name, float x, std::string_view icon) {
    GameObject* back = UiBuild::Node(std::move(name), parent, x, kRowGoals);
    ClearConditionUiManager::Counter c;
    c.back = UiBuild::Picture(*back, SpriteNames::kHudGoalBack, {150, 64});
    c.icon = UiBuild::Picture(*UiBuild::Node("Icon", back, -45, 0), icon, {48, 48});
    c.text = UiBuild::Label(*UiBuild::Node("Text", back, 25, 0), "", {90, 56}, 36);
    return c;
}

// The stage number, the clicks left and the pause button.
void BuildTopRow(Parts& p) {
    UiBuild::Picture(*UiBuild::Node("TopBar", p.canvasObj, 0, 520), SpriteNames::kHudTopBar, {720, 240});
    p.pauseButton = AddButton(p.canvasObj, StageSceneBuilder::kPauseButtonName, -305, kRowTop,
                              SpriteNames::kButtonPause, {90, 90}, "");
    p.stageText = UiBuild::Label(*UiBuild::Node("StageLevel", p.canvasObj, -60, kRowTop), "", {300, 60}, 40);

    UiBuild::Picture(*UiBuild::Node("ClickIcon", p.canvasObj, 200, kRowTop), SpriteNames::kHudClickIcon, {56, 56});
    GameObject* clicks = UiBuild::Node("ClickCount", p.canvasObj, 275, kRowTop);
    engine::Text* clickText = UiBuild::Label(*clicks, "", {100, 60}, 48);
    // Pulses while few clicks are left; shown and sped up by the goal counters.
    GameObject* warning = UiBuild::Node("ClickWarning", clicks);
    UiBuild::Picture(*warning, SpriteNames::kHudClickWarning, {120, 80});
    engine::AnimationClip pulse = EffectClip::Looks("ClickWarning", 0.6f);
    pulse.loop = true;
    pulse.alpha = EffectClip::Curve({{0, 0.2f}, {0.3f, 1}, {0.6f, 0.2f}});
    warning->AddComponent<engine::Animator>()->AddClip(std::move(pulse));
    warning->SetActive(false);

    p.goals = clicks->AddComponent<ClearConditionUiManager>();
    p.goals->SetClickCount(clickText, warning);
    p.goals->SetGemCounter(GoalCounter(p.canvasObj, "GemCount", -170, SpriteNames::kGem));
    p.goals->SetMineCounter(GoalCounter(p.canvasObj, "MineCount", 170, SpriteNames::kMine));
}

// The score, its goal, the star gauge and the final score-up copy.
void BuildScore(Parts& p) {
    GameObject* scoreObj = UiBuild::Node("Score", p.canvasObj, 0, kRowScore);
    engine::Text* score = UiBuild::Label(*scoreObj, "0", {300, 64}, 52);
    engine::Text* goal = UiBuild::Label(*UiBuild::Node("GoalScore", scoreObj, 230, 0), "", {160, 48}, 28);
    GameObject* fx = engine::Instantiate(ScoreUpBannerTemplate::Get(), scoreObj);
    p.realScore = UiBuild::Label(*UiBuild::Node("RealScore", scoreObj, -230, 0), "0", {160, 48}, 24);

    GameObject* gaugeObj = UiBuild::Node("Gauge", p.canvasObj, 0, kRowGauge);
    UiBuild::Picture(*gaugeObj, SpriteNames::kHudGaugeBack, {kGaugeWidth, 28});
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

// The item bar with the gold.
void BuildBottomRow(Parts& p) {
    UiBuild::Picture(*UiBuild::Node("BottomBar", p.canvasObj, 0, -520), SpriteNames::kHudBottomBar, {720, 240});
    GameObject* goldObj = UiBuild::Node("Gold", p.canvasObj, 220, kRowGold);
    UiBuild::Picture(*UiBuild::Node("Icon", goldObj, -70, 0), SpriteNames::kHudGoldIcon, {48, 48});
    engine::Text* goldText = UiBuild::Label(*UiBuild::Node("Text", goldObj, 20, 0), "0", {140, 48}, 32);
    GameObject* cautionObj = UiBuild::Node("Caution", goldObj, -20, 50);
    engine::Text* caution = UiBuild::Label(*cautionObj, "", {300, 40}, 24, {1, 0.4f, 0.3f, 1});
    cautionObj->SetActive(false);
    auto* gold = goldObj->AddComponent<GameStageGold>();
    gold->SetTexts(goldText, caution);

    GameObject* bar = UiBuild::Node("ItemBar", p.canvasObj, 0, kRowItems);
    p.items = bar->AddComponent<GameStageItemManager>();
    p.items->SetGold(gold);
}

// Banners built into the screen once and replayed.
void BuildBanners(Parts& p) {
    p.mineWarning = engine::Instantiate(MineWarningBannerTemplate::Get(), p.canvasObj);
    GameObject* grade = engine::Instantiate(ClearGradeBannerTemplate::Get(), p.canvasObj);
    grade->transform().SetLocalPosition({0, 150, 0});
    p.perfectTurn = grade->GetComponent<PerfectTurn>();
}

void BuildTutorial(Parts& p) {
    GameObject* tutorial = UiBuild::Node("TutorialUi", p.canvasObj);
    GameObject* overlay = UiBuild::Node("Overlay", tutorial);
    UiBuild::Picture(*overlay, SpriteNames::kWindowDim, kFullScreen, true);
    overlay->SetActive(false);
    p.tutorial = tutorial->AddComponent<TutorialUiManager>();
    p.tutorial->SetOverlay(overlay);
}

// The goal window: a tap anywhere on it starts the stage.
void BuildGoalWindow(Parts& p) {
    GameObject* window = UiBuild::Node("GoalWindow", p.canvasObj);
    GameObject* body = UiBuild::Node("Body", window);
    UiBuild::Picture(*body, SpriteNames::kWindowDim, kFullScreen);
    auto* tap = body->AddComponent<engine::Button>();
    tap->size = kFullScreen;
    UiBuild::Picture(*UiBuild::Node("Panel", body), SpriteNames::kWindowPanel, {560, 420});
    UiBuild::Label(*UiBuild::Node("Title", body, 0, 160), "GOAL", {400, 70}, 48);
    engine::Text* score = UiBuild::Label(*UiBuild::Node("Score", body), "", {400, 60}, 40);
    engine::Text* gem = UiBuild::Label(*UiBuild::Node("Gem", body), "", {400, 60}, 40);
    engine::Text* mine = UiBuild::Label(*UiBuild::Node("Mine", body), "", {400, 60}, 40);
    body->SetActive(false);
    p.goalWindow = window->AddComponent<GoalWindow>();
    p.goalWindow->SetBackPanel(body);
    p.goalWindow->SetTexts(score, gem, mine);
}

// The click sale window: the offer, its price, buy and close.
void BuildSaleWindow(Parts& p) {
    GameObject* window = UiBuild::Node("SaleWindow", p.canvasObj);
    GameObject* panel = WindowPanel(window, "MORE CLICKS");
    GameObject* clickIcon = engine::Instantiate(RewardIconTemplate::Get(), panel);
    clickIcon->SetName("SaleClickCount");
    clickIcon->transform().SetLocalPosition({0, 90, 0});
    GameObject* rewardBack = UiBuild::Node("RewardBack", panel, 0, -30);
    engine::Text* price = UiBuild::Label(*UiBuild::Node("Price", panel, 0, -120), "", {300, 56}, 40);
    engine::Button* buy = AddButton(panel, "BuyButton", -130, -200, SpriteNames::kButtonPlain, {220, 90}, "BUY");
    engine::Button* close = AddButton(panel, "CloseButton", 130, -200, SpriteNames::kButtonPlain, {220, 90}, "CLOSE");
    p.saleWindow = window->AddComponent<ClickCountSaleWindow>();
    p.saleWindow->SetPanel(panel);
    p.saleWindow->SetClickCountIcon(clickIcon);
    p.saleWindow->SetRewardIcon(&RewardIconTemplate::Get(), rewardBack);
    p.saleWindow->SetPriceText(price);
    p.saleWindow->SetButtons(buy, close);
}

// The pause window: resume, or give the stage up.
void BuildPauseWindow(Parts& p) {
    GameObject* window = UiBuild::Node("PauseWindow", p.canvasObj);
    GameObject* panel = WindowPanel(window, "PAUSE");
    engine::Button* resume = AddButton(panel, "ResumeButton", 0, 60, SpriteNames::kButtonPlain, {320, 100}, "RESUME");
    engine::Button* exit = AddButton(panel, "ExitButton", 0, -90, SpriteNames::kButtonPlain, {320, 100}, "EXIT");
    p.pauseWindow = window->AddComponent<PauseWindow>();
    p.pauseWindow->SetPanel(panel);
    p.pauseWindow->SetButtons(resume, exit);
}

void BuildCanvas(Parts& p) {
    p.canvasObj = GameObject::Create(StageSceneBuilder::kCanvasName);
    p.canvasObj->AddComponent<engine::Canvas>();
    p.canvas = p.canvasObj->AddComponent<GameStageCanvas>();
    p.buttonSound = p.canvasObj->AddComponent<engine::AudioSource>();
    p.buttonSound->clip = &SoundClips::ButtonClick();
    // Drawing order is creation order: HUD, banners, tutorial, then the windows on top.
    BuildTopRow(p);
    BuildScore(p);
    BuildBottomRow(p);
    BuildBanners(p);
    BuildTutorial(p);
    BuildGoalWindow(p);
    BuildSaleWindow(p);
    BuildPauseWindow(p);
}

// The world side: effects, the marker, monsters and the board with its frame and state hosts.
void BuildWorld(Parts& p) {
    p.effects = GameObject::Create("StageEffects")->AddComponent<GameStageEffectManager>();

    GameObject* marker = GameObject::Create("RecommendCell");
    marker->transform().SetLocalPosition({0, 0, kPopupZ});
    EffectClip::Picture(*marker, SpriteNames::kRecommendMarker, EffectClip::kOrderCellMark + 1);
    auto* sparkle = GameObject::Create("Particles", marker)->AddComponent<engine::ParticleSystem>();
    sparkle->loop = true;
    p.recommend = marker->AddComponent<RecommendCell>();
    p.recommend->particle_ = sparkle;

    p.blockers = GameObject::Create("Blockers")->AddComponent<BlockerManager>();

    GameObject* boardObj = GameObject::Create(StageSceneBuilder::kBoardName);
    GameObject* states = GameObject::Create("States", boardObj);
    for (int i = 0; i < StageStateManager::kStateCount; ++i)
        p.stateHosts[i] = GameObject::Create("State" + std::string(Name(static_cast<StageState>(i))), states);

    GameObject* backObj = GameObject::Create("CellBack", boardObj);
    p.cellBack = backObj->AddComponent<CellbackManager>();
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
    board->SetCanvas(canvas);
    board->SetEffectManager(p.effects);
    board->SetRecommendCell(p.recommend);
    board->SetCellBack(p.cellBack);
    board->SetBlockerManager(p.blockers);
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
    p.pauseButton->AddListener([canvas] {
        canvas->PlayButtonClickSound();
        canvas->OnBackButtonPress();
    });
}

}  // namespace

void StageSceneBuilder::Build() {
    Parts p;
    p.camera = SceneCamera::Create();
    ResourceHolders::Ensure();
    BuildCanvas(p);
    BuildWorld(p);
    Wire(p);
}
