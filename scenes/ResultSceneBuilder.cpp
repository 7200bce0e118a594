/*
 * Assembles the result screen in code: a canvas object with a ResultCanvas, and under it the score
 * window, the detail panel, the rating prompt and the fades, wired together by pointers and
 * listeners. Build calls the helpers in a fixed order and passes one Parts through them.
 * BuildWindow comes first and has BuildStars and BuildScore add their pieces to its panel;
 * BuildDetail adds the second panel, and BuildShareAndRate needs both. No result is worked out
 * here: the score and the detail values start as "0", and the texts are handed to ResultWindow and
 * DetailResultWindow.
 */
#include "scenes/ResultSceneBuilder.h"

#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/fx/Animator.h"
#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/DetailResultWindow.h"
#include "game/Promotion.h"
#include "game/ResultCanvas.h"
#include "game/ResultWindow.h"
#include "scenes/ResourceHolders.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneCamera.h"
#include "scenes/SoundClips.h"
#include "scenes/SpriteNames.h"
#include "scenes/StageMapSceneBuilder.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/BigStarEffectTemplate.h"
#include "scenes/templates/EffectClip.h"
#include "scenes/templates/FadeTemplate.h"
#include "scenes/templates/RewardIconTemplate.h"
#include "scenes/templates/RatingWindowTemplate.h"
#include "scenes/templates/WindowFrame.h"
#include "services/extensions/AndroidButtonHandler.h"
#include "stage/BigStarManager.h"
#include "util/ButtonKey.h"
#include "util/RepeatAnimation.h"

namespace {

using engine::GameObject;

// Canvas rows (y of each element's centre), top to bottom.
constexpr float kRowStage = 500;
constexpr float kRowBanner = 360;
constexpr float kWordY = -6;  // the middle of the banner's plaque, below the picture's
constexpr float kRowStars = 175;
constexpr float kRowScoreLabel = 50;
constexpr float kRowScore = -25;
constexpr float kRowRewards = -190;
// The pictures are 150 high, so they reach down to -465. Their words sit at -390 - 100 = -490 in a
// box 48 high, which starts at -466, just below the picture and well above the panel's lower edge
// at -600.
constexpr float kRowButtons = -390;
constexpr float kButtonLabelDrop = 100;  // a button's word under its picture
constexpr float kStarGap = 170;
// Leaves 210 - 150 = 60 between neighbouring buttons. The outer ones end at 210 + 75 = 285, inside
// the panel's half width of 330.
constexpr float kButtonGap = 210;
constexpr engine::Vector2 kButtonSize{150, 150};

const engine::Sprite* Sprite(std::string_view name) { return engine::SpriteLibrary::Get(name); }

// A static text: its key's words in the chosen language, and a translator that keeps it so.
engine::Button* IconButton(GameObject* parent, std::string name, float x, float y, std::string_view sprite,
                           std::string labelKey) {
    GameObject* go = UiBuild::Node(std::move(name), parent, x, y);
    UiBuild::Picture(*go, sprite, kButtonSize);
    auto* button = go->AddComponent<engine::Button>();
    // The press area has its own size next to the picture's, so resizing a button means changing
    // both, as BuildScore does for the info button.
    button->size = kButtonSize;
    // BuildScore finds this child by the name "Label" to move and shrink it, so the two names must
    // stay the same.
    UiBuild::Translated(*UiBuild::Node("Label", go, 0, -kButtonLabelDrop), std::move(labelKey), {200, 48}, 32);
    SceneAudio::AddButtonSound(*button);
    return button;
}

// What the build steps hand to one another. Each pointer is null until its step has run: window is
// set by BuildWindow, detail and detailObj by BuildDetail. A step that reads one must therefore
// come after the step that sets it.
struct Parts {
    GameObject* canvasObj = nullptr;
    ResultCanvas* canvas = nullptr;
    ResultWindow* window = nullptr;
    DetailResultWindow* detail = nullptr;
    GameObject* detailObj = nullptr;
};

// Nothing is returned: BuildWindow afterwards finds the row by its name "Stars" and takes the
// BigStarManager from it.
void BuildStars(GameObject* panel) {
    GameObject* row = UiBuild::Node("Stars", panel, 0, kRowStars);
    std::vector<engine::Image*> stars;
    for (int i = 0; i < 3; ++i) {
        // The middle star stands a little higher and larger, as on a podium.
        const bool middle = i == 1;
        const float size = middle ? 160.f : 130.f;
        // The centres come out at x = -170, 0 and 170. The left star ends at -170 + 65 = -105 and
        // the middle one starts at -80, so 25 stay free on each side despite the larger middle
        // star.
        GameObject* star = UiBuild::Node("Star" + std::to_string(i + 1), row, (i - 1) * kStarGap, middle ? 20.f : 0.f);
        stars.push_back(UiBuild::Picture(*star, SpriteNames::kHudStarOff, {size, size}));
    }
    auto* manager = row->AddComponent<BigStarManager>();
    // The lit picture goes first. Both arguments have the same type, so the compiler would not
    // notice a swap.
    manager->SetSprites(Sprite(SpriteNames::kHudStarOn), Sprite(SpriteNames::kHudStarOff));
    manager->SetStarEffect(&BigStarEffectTemplate::Get());
    auto* sfx = row->AddComponent<engine::AudioSource>();
    sfx->clip = &SoundClips::Star();
    manager->SetSound(sfx);
    manager->SetStars(std::move(stars));
}

// The score and its copy that swells and fades once the count is done.
void BuildScore(Parts& p, GameObject* panel) {
    UiBuild::Translated(*UiBuild::Node("ScoreLabel", panel, 0, kRowScoreLabel), "result.score", {300, 44}, 30);
    GameObject* scoreObj = UiBuild::Node("Score", panel, 0, kRowScore);
    engine::Text* score = UiBuild::Label(*scoreObj, "0", {420, 90}, 72);
    score->bold = true;
    // As a child at the score's own position, with the same box and font size, the copy lies
    // exactly over the score until it grows.
    GameObject* fxObj = UiBuild::Node("ScoreFx", scoreObj);
    engine::Text* fx = UiBuild::Label(*fxObj, "0", {420, 90}, 72);
    fx->bold = true;
    engine::AnimationClip clip = EffectClip::Looks(ResultSceneBuilder::kScoreFxState, 0.6f);
    EffectClip::Grow(clip, 1, 1.7f);
    // The last key is at the clip's own length of 0.6 s, so the copy is fully transparent just as
    // the clip ends. A new length has to be changed in both places.
    clip.alpha = EffectClip::Curve({{0, 0.9f}, {0.6f, 0}});
    auto* animator = fxObj->AddComponent<engine::Animator>();
    animator->AddClip(std::move(clip));

    engine::Button* info =
        IconButton(scoreObj, ResultSceneBuilder::kInfoButtonName, 245, 0, SpriteNames::kIconInfo, "result.detail.open");
    // IconButton builds everything for a 150 picture, so the press area, the picture and the word
    // are all cut down here afterwards.
    info->size = {80, 80};
    info->gameObject().GetComponent<engine::Image>()->size = {80, 80};
    // The info button's word sits beside the score row rather than under a big button.
    GameObject* label = info->gameObject().FindChild("Label");
    // The offset is from the button's centre: the 80 high picture ends at -40, and the 36 high
    // word reaches from -42 to -78.
    label->transform().SetLocalPosition({0, -60, 0});
    label->GetComponent<engine::Text>()->size = {140, 36};
    label->GetComponent<engine::Text>()->fontSize = 24;

    // Needs p.window, so BuildWindow must have added the ResultWindow before it calls this. The
    // state name is the one the clip above was made with.
    p.window->SetScoreTexts(score, fx, animator, ResultSceneBuilder::kScoreFxState);
}

// Makes one line of the detail panel and returns its value text for the caller to hand on. The
// boxes span -230 to 10 and -10 to 230, so they overlap by 20 in the middle; the opposite
// alignments are what keep words and number apart.
engine::Text* DetailRow(GameObject* panel, std::string name, float y, std::string key) {
    GameObject* row = UiBuild::Node(std::move(name), panel, 0, y);
    engine::Text* label = UiBuild::Translated(*UiBuild::Node("Label", row, -110, 0), std::move(key), {240, 50}, 34);
    label->alignment = engine::Text::Alignment::Left;
    engine::Text* value = UiBuild::Label(*UiBuild::Node("Value", row, 110, 0), "0", {240, 50}, 34);
    value->alignment = engine::Text::Alignment::Right;
    return value;
}

// The detail panel over the window; a tap anywhere closes it.
void BuildDetail(Parts& p) {
    GameObject* window = UiBuild::Node("DetailResultWindow", p.canvasObj);
    // The dim and its tap reach the edges of a taller or wider screen too.
    UiBuild::Dim(*window);
    auto* close = window->AddComponent<engine::Button>();
    close->size = UiBuild::kWholeScreen;
    SceneAudio::AddButtonSound(*close);
    GameObject* body = UiBuild::Node("Body", window);
    UiBuild::Picture(*body, SpriteNames::kWindowPanel, {560, 600});
    UiBuild::Translated(*UiBuild::Node("Title", body, 0, 230), "result.detail.title", {460, 70}, 46)->bold = true;
    // The rows are 70 apart and 50 high, which leaves 20 between them. A new row has to fit above
    // the hint at -240.
    engine::Text* tap = DetailRow(body, "Taps", 130, "result.detail.tap");
    engine::Text* time = DetailRow(body, "Time", 60, "result.detail.time");
    engine::Text* gem = DetailRow(body, "Gems", -10, "result.detail.gem");
    engine::Text* mine = DetailRow(body, "Mines", -80, "result.detail.mine");
    engine::Text* boom = DetailRow(body, "Explosions", -150, "result.detail.explosion");
    UiBuild::Translated(*UiBuild::Node("Hint", body, 0, -240), "result.detail.close", {460, 40}, 26);
    p.detail = window->AddComponent<DetailResultWindow>();
    // All five are plain Text pointers, so only this order ties each number to its row.
    p.detail->SetTexts(tap, time, gem, mine, boom);
    // The listener runs long after Build has returned and its Parts is gone, so it captures a copy
    // of the pointer and not p itself.
    DetailResultWindow* detail = p.detail;
    close->AddListener([detail] { detail->WindowShowHide(false); });
    p.detailObj = window;
}

void BuildWindow(Parts& p) {
    GameObject* panel = UiBuild::Node("ResultWindow", p.canvasObj);
    // Created before the panel's other children so that it is drawn behind them.
    UiBuild::Picture(*UiBuild::Node("Back", panel), SpriteNames::kResultPanel, {660, 1200});
    p.window = panel->AddComponent<ResultWindow>();
    p.window->SetPanel(panel);
    p.window->scoreUpStepsPerSec = 30;
    p.window->scoreUpSec = 1;
    p.window->rewardDelay = 0.4f;
    // No reward icons are built here; the window gets their row now and the template to make them
    // from further down.
    p.window->iconPosY_ = kRowRewards;

    engine::Text* stage = UiBuild::Label(*UiBuild::Node("StageText", panel, 0, kRowStage), "", {440, 80}, 56);
    stage->bold = true;
    p.window->SetStageText(stage);

    GameObject* bannerObj = UiBuild::Node("Banner", panel, 0, kRowBanner);
    engine::Image* banner = UiBuild::Picture(*bannerObj, SpriteNames::kResultFailure, {532, 190});
    // The same look makes the first word and is given to the window as its failure look. With the
    // failure picture above, the banner's picture and word agree from the start.
    const BannerWord::Look failure{"result.banner.failure", UiBuild::Lettering::kCoral};
    p.window->SetBanner(banner, Sprite(SpriteNames::kResultFailure), Sprite(SpriteNames::kResultSuccess),
                        UiBuild::PlaqueWord(*bannerObj, kWordY, {430, 100}, 64, failure), failure,
                        {"result.banner.success", UiBuild::Lettering::kGold});

    BuildStars(panel);
    p.window->SetStars(panel->FindChild("Stars")->GetComponent<BigStarManager>());
    BuildScore(p, panel);
    p.window->SetIconTemplate(&RewardIconTemplate::Get());

    engine::Button* map =
        IconButton(panel, ResultSceneBuilder::kMapButtonName, -kButtonGap, kRowButtons, SpriteNames::kButtonMap,
                   "stage.result.map");
    engine::Button* replay = IconButton(panel, ResultSceneBuilder::kReplayButtonName, 0, kRowButtons,
                                        SpriteNames::kButtonReplay, "stage.result.retry");
    engine::Button* next = IconButton(panel, ResultSceneBuilder::kNextButtonName, kButtonGap, kRowButtons,
                                      SpriteNames::kButtonNext, "stage.result.next");
    // The info button hangs under the score and not directly under the panel, so the search goes
    // down two levels. Both names must match those used in BuildScore.
    engine::Button* info = panel->FindChild("Score")->FindChild(ResultSceneBuilder::kInfoButtonName)->GetComponent<engine::Button>();
    p.window->SetButtons(info, map, replay, next);

    // On a keyboard: Return goes on (while the next button can be pressed), R replays, M leaves.
    map->gameObject().AddComponent<ButtonKey>()->keyCode = engine::Key::M;
    replay->gameObject().AddComponent<ButtonKey>()->keyCode = engine::Key::R;
    next->gameObject().AddComponent<ButtonKey>()->keyCode = engine::Key::Return;

    // Now and then the next button bounces, once it can be pressed (the window switches it on).
    const float L = ResultSceneBuilder::kNextIdleLength;
    engine::AnimationClip hop = EffectClip::Looks(ResultSceneBuilder::kNextIdleState, L);
    // Key times are fractions of the length: for 0.6 s they fall at 0, 0.18, 0.36, 0.48 and 0.6.
    // The scale starts and ends at 1, so the button does not jump when a bounce begins or ends.
    hop.scaleX = EffectClip::Curve({{0, 1}, {L * 0.3f, 1.12f}, {L * 0.6f, 0.96f}, {L * 0.8f, 1.03f}, {L, 1}});
    hop.scaleY = hop.scaleX;
    // Placed at the clip's full length, so the event comes when the bounce is over and not during
    // it.
    hop.events.push_back({L, "OnAnimationEnd", 0});
    next->gameObject().AddComponent<engine::Animator>()->AddClip(std::move(hop));
    auto* idle = next->gameObject().AddComponent<RepeatAnimation>();
    idle->animationName = ResultSceneBuilder::kNextIdleState;
    idle->SetEnabled(false);
}

// Share (only where the promotion tool is) and rate, at the window's top corners; the rating
// prompt over everything.
void BuildShareAndRate(Parts& p) {
    GameObject* panel = p.canvasObj->FindChild("ResultWindow");
    ResultCanvas* canvas = p.canvas;
    // With a size of 72 the corner buttons reach x = 298 and y = 576, just inside the panel's
    // edges at 330 and 600.
    engine::Button* share = WindowFrame::IconButton(panel, ResultSceneBuilder::kShareButtonName, -262, 540, 72,
                                                    SpriteNames::kIconShare);
    share->AddListener([canvas] { canvas->OnShareButtonClick(); });
    // The button is built and wired either way; without the promotion tool it is merely inactive.
    share->gameObject().SetActive(Promotion::Available());
    engine::Button* rate = WindowFrame::IconButton(panel, ResultSceneBuilder::kRateButtonName, 262, 540, 72,
                                                   SpriteNames::kIconRating);
    rate->AddListener([canvas] { canvas->OnRateButtonClick(); });
    p.canvas->SetRatingWindow(RatingWindowTemplate::Build(p.canvasObj));
    // The detail panel closes with the back key too.
    DetailResultWindow* detail = p.detail;
    WindowFrame::OnBack(*p.detailObj, [detail] { detail->WindowShowHide(false); });
}

}  // namespace

void ResultSceneBuilder::Build() {
    SceneCamera::Create();
    ResourceHolders::Ensure();
    SceneAudio::AddMusic(SoundClips::MusicResult().name);

    Parts p;
    p.canvasObj = GameObject::Create(kCanvasName);
    p.canvasObj->AddComponent<engine::Canvas>();
    p.canvas = p.canvasObj->AddComponent<ResultCanvas>();
    // This source is for clicks that do not come from a button, such as the back key's below. The
    // buttons made by IconButton carry a sound of their own.
    auto* click = p.canvasObj->AddComponent<engine::AudioSource>();
    click->clip = &SoundClips::ButtonClick();
    p.canvas->SetButtonClickSound(click);

    // Drawing order is creation order: the sea behind, the window, the detail panel over it, the
    // fades on top. The sea fills a taller screen's whole canvas, as on the map.
    engine::Image* sea = UiBuild::Picture(*UiBuild::Node("Background", p.canvasObj), SpriteNames::kMapBackground,
                                          {engine::Canvas::referenceWidth, StageMapSceneBuilder::CanvasHeight()});
    sea->SetColor({0.6f, 0.6f, 0.65f, 1});
    BuildWindow(p);
    BuildDetail(p);
    // The window and the panel can only be joined here, after both steps have run; before
    // BuildDetail the panel's pointer would still be null.
    p.window->SetClearInfoWindow(p.detailObj);
    p.canvas->SetWindows(p.window, p.detail);
    BuildShareAndRate(p);
    FadeTemplate::FadeInPanel(p.canvasObj);
    p.window->SetFadeOut(FadeTemplate::FadeOutPanel(p.canvasObj));

    // The back key leaves for the map, as the map button does.
    auto* back = p.canvasObj->AddComponent<larkspur::fennel::extensions::AndroidButtonHandler>();
    // Copied out of Parts because the closure outlives this function. Both components sit on the
    // same canvas object as the handler or below it.
    ResultCanvas* canvas = p.canvas;
    ResultWindow* window = p.window;
    back->OnBackButton.push_back([canvas, window] {
        canvas->PlayButtonClickSound();
        window->OnStageMapButtonClick();
    });
}
