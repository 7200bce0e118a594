// The templates: each effect reports its end to its owner after its clip's length and then goes
// (or stays, for the banners built into the screen); the looks never move or scale the root that
// the game places; the cell carries what the board and the pointer need.
#include <gtest/gtest.h>

#include <functional>

#include "board/Cell.h"
#include "board/CellHolder.h"
#include "board/PerfectTurn.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpriteRenderer.h"
#include "scenes/SpriteNames.h"
#include "scenes/templates/BigStarEffectTemplate.h"
#include "scenes/templates/CellOpenEffectTemplate.h"
#include "scenes/templates/CellTemplate.h"
#include "scenes/templates/ClearGradeBannerTemplate.h"
#include "scenes/templates/ClickLossEffectTemplate.h"
#include "scenes/templates/ClosingBannerTemplate.h"
#include "scenes/templates/GemFindEffectTemplate.h"
#include "scenes/templates/ItemDropEffectTemplate.h"
#include "scenes/templates/MineBoomEffectTemplate.h"
#include "scenes/templates/MineFindEffectTemplate.h"
#include "scenes/templates/MineWarningBannerTemplate.h"
#include "scenes/templates/MonsterTemplate.h"
#include "scenes/templates/OutOfMovesBannerTemplate.h"
#include "scenes/templates/SafeOpenEffectTemplate.h"
#include "scenes/templates/ScoreAddEffectTemplate.h"
#include "scenes/templates/ScoreMultiEffectTemplate.h"
#include "scenes/templates/ScoreUpBannerTemplate.h"
#include "scenes/templates/StageCompleteBannerTemplate.h"
#include "scenes/templates/StarLineEffectTemplate.h"
#include "scenes/templates/SurplusScoreEffectTemplate.h"
#include "scenes/templates/SwitchEffectTemplate.h"
#include "stage/AnimationEffect.h"
#include "stage/EffectBase.h"
#include "stage/IEffectOwner.h"
#include "stage/MonsterBlocker.h"
#include "stage/ScoreAniEffect.h"

namespace {

// Frame length assumed by the tolerances. An end can only be noticed on a frame, so a report may
// come up to this much after the exact time.
constexpr double kFrame = 1.0 / 60.0;
// Absorbs rounding when the float lengths of the templates are compared with the double game
// clock.
constexpr double kSlack = 1e-6;

// Writes down every report with the game time it came at.
class Recorder : public engine::Component, public IEffectOwner {
public:
    // The type and value exactly as the effect sent them, plus the game time in seconds.
    struct Report {
        EffectType et;
        int value;
        double at;
    };
    // Appends instead of overwriting, so a test can count the reports and notice a doubled or
    // early one.
    void OnDestroyEffectObject(EffectType et, int eVal) override { reports.push_back({et, eVal, engine::Time::time()}); }
    std::vector<Report> reports;
};

class TemplateTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the runner already exists when the owner
    // object is created.
    TemplateTest() { recorder = engine::GameObject::Create("Owner")->AddComponent<Recorder>(); }

    // A copy of the template reporting to the recorder, with its start time.
    EffectBase* Spawn(const engine::Template& tpl, EffectType et, double& start) {
        // The position and the 0.55 scale are neither 0 nor 1, so a clip that wrote its own values
        // to the root would show up in the callers' checks.
        engine::GameObject* go = engine::Instantiate(tpl, engine::Vector3{1.5f, -2, -2});
        go->transform().SetLocalScale({0.55f, 0.55f, 1});
        auto* fx = go->GetComponent<EffectBase>();
        // A template without an EffectBase on its root gives null, which the callers assert on
        // before using the result.
        if (fx) {
            // Owner, type and value are set before another frame runs, so the later report has
            // somewhere to go and carries them.
            fx->SetOwner(recorder);
            fx->SetEffectType(et);
            fx->SetEffectValue(7);
        }
        start = engine::Time::time();
        return fx;
    }

    engine::HeadlessRunner runner;
    Recorder* recorder = nullptr;
};

TEST_F(TemplateTest, EachEffectReportsItsEndAfterItsLengthAndGoesWithoutMovingItsRoot) {
    struct Case {
        const char* name;
        const engine::Template& tpl;
        float length;
    };
    const Case cases[] = {
        {"open", CellOpenEffectTemplate::Get(), CellOpenEffectTemplate::kLength},
        {"gem find", GemFindEffectTemplate::Get(), GemFindEffectTemplate::kLength},
        {"mine boom", MineBoomEffectTemplate::Get(), MineBoomEffectTemplate::kLength},
        {"mine find", MineFindEffectTemplate::Get(), MineFindEffectTemplate::kLength},
        {"safe open", SafeOpenEffectTemplate::Get(), SafeOpenEffectTemplate::kLength},
        {"score add", ScoreAddEffectTemplate::Get(), ScoreAddEffectTemplate::kLength},
        {"multiplier", ScoreMultiEffectTemplate::Get(), ScoreMultiEffectTemplate::kLength},
        {"click loss", ClickLossEffectTemplate::Get(), ClickLossEffectTemplate::kLength},
        {"drop", ItemDropEffectTemplate::Get(), ItemDropEffectTemplate::kLength},
        {"surplus", SurplusScoreEffectTemplate::Get(), SurplusScoreEffectTemplate::kLength},
        {"out of moves", OutOfMovesBannerTemplate::Get(), OutOfMovesBannerTemplate::kLength},
        {"closing", ClosingBannerTemplate::Get(), ClosingBannerTemplate::kLength},
        {"stage complete", StageCompleteBannerTemplate::Get(), StageCompleteBannerTemplate::kLength},
        {"star line", StarLineEffectTemplate::Get(), StarLineEffectTemplate::kLength},
        {"big star", BigStarEffectTemplate::Get(), BigStarEffectTemplate::kLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by all cases. Without this the halfway check of the second case
        // would see the report of the first.
        recorder->reports.clear();
        double start = 0;
        // Every case gets the same type, whatever its template: an effect has to hand back the
        // type it was given, not one of its own.
        EffectBase* fx = Spawn(c.tpl, EffectType::EffectType_Cell_GemMine, start);
        ASSERT_NE(fx, nullptr);
        // The effect destroys itself during the run, which leaves fx dangling. The weak reference
        // can still be asked afterwards whether the object lives.
        const engine::WeakRef<engine::GameObject> root(&fx->gameObject());
        runner.RunFor(c.length * 0.5);
        // Halfway: no report yet, and the root is where and as large as the game put it.
        EXPECT_TRUE(recorder->reports.empty());
        EXPECT_FLOAT_EQ(root->transform().localPosition().x, 1.5f);
        EXPECT_FLOAT_EQ(root->transform().localPosition().y, -2);
        EXPECT_FLOAT_EQ(root->transform().localScale().x, 0.55f);
        // The time limit turns an effect that never reports into a failure instead of an endless
        // run. A failed ASSERT also leaves the whole test, so the remaining cases are not tried.
        ASSERT_TRUE(runner.RunUntil([&] { return !recorder->reports.empty(); }, c.length + 1));
        ASSERT_EQ(recorder->reports.size(), 1u);
        EXPECT_EQ(recorder->reports[0].et, EffectType::EffectType_Cell_GemMine);
        EXPECT_EQ(recorder->reports[0].value, 7);
        // For a clip of 0.5 s the report must come between 0.499999 s and about 0.516668 s: never
        // early, and at most one frame late.
        const double took = recorder->reports[0].at - start;
        EXPECT_GE(took, c.length - kSlack);
        EXPECT_LE(took, c.length + kFrame + kSlack);
        // The report comes before the object is gone; one more frame lets the removal take effect.
        runner.StepFrame();
        EXPECT_FALSE(root) << "still there after its end";
    }
}

// This effect reports twice under the same type: first when its particles start, while the object
// is still there, and again by the time the object goes.
TEST_F(TemplateTest, TheSwitchEffectLetsTheCellGoWhenItsSparksStartAndGoesWhenTheyDie) {
    double start = 0;
    EffectBase* fx = Spawn(SwitchEffectTemplate::Get(), EffectType::EffectType_Item_Switch, start);
    ASSERT_NE(fx, nullptr);
    const engine::WeakRef<engine::GameObject> root(&fx->gameObject());
    ASSERT_TRUE(runner.RunUntil([&] { return !recorder->reports.empty(); }, 1));
    const double first = recorder->reports[0].at - start;
    EXPECT_GE(first, SwitchEffectTemplate::kParticleAt - kSlack);
    EXPECT_LE(first, SwitchEffectTemplate::kParticleAt + kFrame + kSlack);
    // Waits for the object itself rather than for the second report. The list is not cleared in
    // between, so by then it must hold exactly two entries.
    ASSERT_TRUE(runner.RunUntil([&] { return !root; }, 2));
    ASSERT_EQ(recorder->reports.size(), 2u);
    EXPECT_EQ(recorder->reports[1].et, EffectType::EffectType_Item_Switch);
    // Not before the sparks have died.
    EXPECT_GE(recorder->reports[1].at - start,
              SwitchEffectTemplate::kParticleAt + SwitchEffectTemplate::kSparkSeconds - kSlack);
}

// Unlike the effects above, these stay idle until their state is played on the Animator, and they
// can be played again because the object survives the end of the clip.
TEST_F(TemplateTest, BannersBuiltIntoTheScreenReportEachPlayAndStay) {
    struct Case {
        const char* name;
        const engine::Template& tpl;
        // Name of the Animator state that Play is given to start the banner.
        const char* state;
        float length;
        EffectType et;
    };
    const Case cases[] = {
        {"mine warning", MineWarningBannerTemplate::Get(), MineWarningBannerTemplate::kState,
         MineWarningBannerTemplate::kLength, EffectType::EffectType_GameStage_MineWarning},
        {"score up", ScoreUpBannerTemplate::Get(), ScoreUpBannerTemplate::kState, ScoreUpBannerTemplate::kLength,
         EffectType::EffectType_GameStage_ScoreUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->reports.clear();
        double start = 0;
        EffectBase* fx = Spawn(c.tpl, c.et, start);
        ASSERT_NE(fx, nullptr);
        const engine::WeakRef<engine::GameObject> root(&fx->gameObject());
        // Longer than the whole clip, so a banner that had started by itself at spawn would have
        // reported by now.
        runner.RunFor(c.length + 0.5);
        EXPECT_TRUE(recorder->reports.empty()) << "played before it was asked to";
        // The second round shows that the end is reported for each play and not just for the
        // first.
        for (int play = 0; play < 2; ++play) {
            // The start time from Spawn is already past by the idle wait, so each play measures
            // from its own beginning.
            start = engine::Time::time();
            root->GetComponent<engine::Animator>()->Play(c.state);
            runner.RunFor(c.length + 2 * kFrame);
            // Reports add up over the plays: one after the first, two after the second. A banner
            // reporting twice per play would fail here.
            ASSERT_EQ(recorder->reports.size(), static_cast<std::size_t>(play + 1));
            EXPECT_EQ(recorder->reports.back().et, c.et);
            EXPECT_NEAR(recorder->reports.back().at - start, c.length, kFrame + kSlack);
            EXPECT_TRUE(root);
        }
    }
}

TEST_F(TemplateTest, TheGradeBannerShowsTheGradesPictureThenShrinksAway) {
    engine::GameObject* go = engine::Instantiate(ClearGradeBannerTemplate::Get());
    runner.StepFrame();  // its Start hides the picture
    engine::GameObject* picture = go->FindChild("Image");
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->activeSelf());
    // ShowFx has to act at once: the picture is checked with no frame in between.
    go->GetComponent<PerfectTurn>()->ShowFx(MainBoard::CellClearGrade::CCG_Great);
    EXPECT_TRUE(picture->activeSelf());
    EXPECT_EQ(picture->GetComponent<engine::Image>()->sprite(), engine::SpriteLibrary::Get("grade_great"));
    // Here the clip does scale the root, down to 0 at its end. The object is still there to be
    // read afterwards.
    runner.RunFor(ClearGradeBannerTemplate::kLength + 2 * kFrame);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0);
}

TEST_F(TemplateTest, ANumberEffectShowsItsPictureOnItsAnimatedChild) {
    double start = 0;
    // Spawn returns the base type. The cast gives null if the template's effect is not a
    // ScoreAniEffect, and the next line stops the test then.
    auto* fx = dynamic_cast<ScoreAniEffect*>(Spawn(ScoreAddEffectTemplate::Get(), EffectType::EffectType_None, start));
    ASSERT_NE(fx, nullptr);
    EXPECT_FLOAT_EQ(fx->transform().localPosition().z, -2);  // placed by the caller
    // Instantiated without a position, the template keeps its own depth; the copy above took the
    // -2 that Spawn passed.
    EXPECT_FLOAT_EQ(engine::Instantiate(ScoreAddEffectTemplate::Get())->transform().localPosition().z,
                    ScoreAddEffectTemplate::kZ);
    const engine::Sprite* picture = engine::SpriteLibrary::Get("500f");
    // The setter is called on the root's component, but the picture must land on the renderer of
    // the child named Visual, the part that the clip animates.
    fx->SetScoreSprite(picture);
    EXPECT_EQ(fx->ScoreSprite(), picture);
    EXPECT_EQ(fx->gameObject().FindChild("Visual")->GetComponent<engine::SpriteRenderer>()->sprite(), picture);
}

TEST_F(TemplateTest, TheCellIsAClickableSlotWithAHiddenMarkOverlay) {
    engine::GameObject* go = engine::Instantiate(CellTemplate::Get());
    EXPECT_NE(go->GetComponent<Cell>(), nullptr);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, CellTemplate::kScale);
    EXPECT_FLOAT_EQ(go->transform().localScale().y, CellTemplate::kScale);
    const auto* box = go->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    // The accepted corner point lies about 0.38 from the centre, further out than the rejected
    // point at 0.3. A round area could not pass both checks; the box's half width has to lie
    // between 0.27 and 0.3.
    EXPECT_TRUE(box->OverlapPoint({0.27f, -0.27f}));
    EXPECT_FALSE(box->OverlapPoint({0.3f, 0}));
    EXPECT_EQ(go->GetComponent<engine::SpriteRenderer>()->sprite(), engine::SpriteLibrary::Get("cell_closed"));
    engine::GameObject* mark = go->FindChild("ItemSprite");
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->activeSelf());
    // The cell must already refer to the renderer of its own inactive child, so the mark can be
    // set without searching for it.
    EXPECT_EQ(go->GetComponent<Cell>()->ItemSprite(), mark->GetComponent<engine::SpriteRenderer>());
    // Ten of them across fit the screen's 5.625 world units.
    EXPECT_LE(10 * CellTemplate::kScale, 5.625f);
}

// The monster: its clips scale and fade it but never move it (its hop routine does), each hit
// rests again afterwards, and its death sets off the puff and removes it when the clip ends.
TEST_F(TemplateTest, TheMonsterRestsAfterAHitAndLeavesAtTheEndOfItsDeathWhereverItStood) {
    engine::GameObject* go =
        engine::Instantiate(MonsterTemplate::Get(), engine::Vector3{1.5f, -2, MonsterTemplate::kZ});
    const engine::WeakRef<engine::GameObject> root(go);
    auto* monster = go->GetComponent<MonsterBlocker>();
    ASSERT_NE(monster, nullptr);
    // No collider: the cell under it takes the pointer, so a long press still reaches the cell.
    EXPECT_EQ(go->GetComponent<engine::BoxCollider2D>(), nullptr);
    const auto* body = go->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(body, nullptr);
    // Draw order: the monster covers the marks of a cell, while number effects are drawn over the
    // monster.
    EXPECT_GT(body->sortingOrder, EffectClip::kOrderCellMark);
    EXPECT_LT(body->sortingOrder, EffectClip::kOrderNumber);
    CellHolder slot(0, 0);
    // With this data the monster takes two hits of 1: the first plays the hit clip, the second the
    // death.
    monster->Init(BlockerData{3, 2, 0, 0});
    slot.SetBlocker(monster);
    runner.StepFrame();
    EXPECT_EQ(monster->animator()->CurrentState(), MonsterBlocker::kIdle);

    // Reads through the raw pointer, so it may only be called while the monster lives. It is used
    // in the middle of the hit and again at the burst, when a clip that moved the root would show.
    const auto inPlace = [&] {
        EXPECT_FLOAT_EQ(go->transform().localPosition().x, 1.5f);
        EXPECT_FLOAT_EQ(go->transform().localPosition().y, -2);
    };
    monster->GetDamage(1);
    EXPECT_EQ(monster->animator()->CurrentState(), MonsterBlocker::kDamaged);
    runner.RunFor(MonsterTemplate::kHitLength / 2);
    inPlace();
    // The second half of the hit clip, plus two frames for the change back to idle.
    runner.RunFor(MonsterTemplate::kHitLength / 2 + 2 * kFrame);
    EXPECT_EQ(monster->animator()->CurrentState(), MonsterBlocker::kIdle);
    // The tolerance is needed because the idle clip itself keeps changing the scale a little
    // around kScale.
    EXPECT_NEAR(go->transform().localScale().x, MonsterTemplate::kScale, 0.02f);  // breathing again

    const auto* burst = go->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(burst, nullptr);
    // Must be silent before the death, or the wait below would end at once and prove nothing about
    // when the burst starts.
    EXPECT_FALSE(burst->isPlaying());
    monster->GetDamage(1);
    const double start = engine::Time::time();
    // The state changes within GetDamage, with no frame in between, so the times below count from
    // the hit itself.
    EXPECT_EQ(monster->animator()->CurrentState(), MonsterBlocker::kDie);
    ASSERT_TRUE(runner.RunUntil([&] { return burst->isPlaying(); }, 1));
    EXPECT_NEAR(engine::Time::time() - start, MonsterTemplate::kBurstAt, kFrame + kSlack);
    inPlace();
    // From here on go, monster, body and burst may dangle; the checks that follow use the weak
    // reference and the slot.
    ASSERT_TRUE(runner.RunUntil([&] { return !root; }, 1));
    EXPECT_GE(engine::Time::time() - start, MonsterTemplate::kDieLength - kSlack);
    // Two frames of allowance: one for noticing the end of the clip, one for the removal.
    EXPECT_LE(engine::Time::time() - start, MonsterTemplate::kDieLength + 2 * kFrame + kSlack);
    // The slot outlives its monster and must not keep a pointer to the destroyed one.
    EXPECT_EQ(slot.blocker(), nullptr);
}

}  // namespace
