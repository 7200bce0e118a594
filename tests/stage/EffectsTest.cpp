// Effect objects report their end to a live owner and remove themselves; the number pictures are
// found by the values their names carry; big stars light one by one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/ResourceManager.h"
#include "board/ScoreManager.h"
#include "stage/AniWithParticleEffect.h"
#include "stage/AnimationEffect.h"
#include "stage/BigStarManager.h"
#include "stage/EffectManager.h"
#include "stage/GameStageCanvas.h"
#include "stage/GameStageEffectManager.h"
#include "stage/ScoreAniEffect.h"
#include "engine/ui/SpriteRenderer.h"
#include "stage/ParticleEffect.h"

namespace {

// An owner that is also a component, so it lives on a game object and can be destroyed while
// effects still refer to it. It keeps the reports in order of arrival, which lets tests count them
// as well as compare them.
class Reports : public engine::Component, public IEffectOwner {
public:
    void OnDestroyEffectObject(EffectType et, int eVal) override { got.push_back({et, eVal}); }
    std::vector<std::pair<EffectType, int>> got;
};

// Each event holds a time in seconds, the name of the method to call and an int argument.
engine::AnimationClip Clip(std::string name, float length, std::vector<engine::AnimationEvent> events) {
    engine::AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.events = std::move(events);
    return c;
}

// Members are initialised in the order declared, so the runner exists before the owner's game
// object is created. The owner belongs to that object and is not deleted here.
class EffectTest : public ::testing::Test {
protected:
    engine::HeadlessRunner runner_;
    Reports* owner_ = engine::GameObject::Create("Owner")->AddComponent<Reports>();
};

TEST_F(EffectTest, AnAnimationEndsTheEffectThroughDestroySelf) {
    engine::GameObject* obj = engine::GameObject::Create("ScoreFx");
    auto* ani = obj->AddComponent<engine::Animator>();
    // The event sits at the very end of the clip and reaches the effect by method name, so
    // renaming DestroySelf would break clips without a compile error.
    ani->AddClip(Clip("Pop", 0.5f, {{0.5f, "DestroySelf", 0}}));
    auto* fx = obj->AddComponent<AnimationEffect>();
    fx->SetOwner(owner_);
    fx->SetEffectType(EffectType::EffectType_Cell_ScoreAdd);
    fx->SetEffectValue(250);
    // Turns false once the object is gone; the raw pointer must not be used after that.
    engine::WeakRef<engine::GameObject> alive(obj);
    ani->Play("Pop");
    runner_.RunFor(0.4);
    EXPECT_TRUE(owner_->got.empty());
    // Brings the total to 0.6 s, past the event at 0.5 s; the check at 0.4 s showed that nothing
    // is reported early.
    runner_.RunFor(0.2);
    ASSERT_EQ(owner_->got.size(), 1u);
    EXPECT_EQ(owner_->got[0], std::make_pair(EffectType::EffectType_Cell_ScoreAdd, 250));
    EXPECT_FALSE(alive);
}

TEST_F(EffectTest, AReportToADestroyedOwnerIsDropped) {
    engine::GameObject* obj = engine::GameObject::Create("Fx");
    auto* fx = obj->AddComponent<AnimationEffect>();
    fx->SetOwner(owner_);
    EXPECT_EQ(fx->Owner(), owner_);
    owner_->gameObject().Destroy();
    // One frame lets the destruction take effect. The effect's Owner() then gives null instead of
    // a stale pointer.
    runner_.StepFrame();
    EXPECT_EQ(fx->Owner(), nullptr);
    engine::WeakRef<engine::GameObject> alive(obj);
    obj->SendMessage("DestroySelf");  // must not reach the freed owner
    runner_.StepFrame();
    // Having no owner drops the report only; the effect still removes itself.
    EXPECT_FALSE(alive);
}

TEST_F(EffectTest, AnEffectTheSceneKeepsOnlyReports) {
    engine::GameObject* obj = engine::GameObject::Create("Banner");
    auto* fx = obj->AddComponent<AnimationEffect>();
    fx->SetOwner(owner_);
    fx->SetDestroySelf(false);
    EXPECT_EQ(fx->GetEffectType(), EffectType::EffectType_None);  // the default
    // Each call reports again, as nothing limits a kept effect to one report. That lets the scene
    // use the same object repeatedly.
    fx->DestroySelf();
    fx->DestroySelf();
    runner_.StepFrame();
    EXPECT_EQ(owner_->got.size(), 2u);
    EXPECT_FALSE(obj->IsDestroying());
}

// The switch effect's clip: particles at 0.1 s, the end check at 0.2 s; its particles live 1 s.
class SwitchEffectTest : public EffectTest {
protected:
    // Order of events: the clip starts the particles at 0.1 s, and they run for 1 s, to about 1.1
    // s. The check at 0.2 s therefore finds them alive and the effect has to wait for them. The
    // kind passed in decides whether there is also a report at the start.
    void Build(EffectType et) {
        obj_ = engine::GameObject::Create("SwitchFx");
        // The particles sit on a child object and are not started here; only the clip's event
        // plays them.
        ps_ = engine::GameObject::Create("Sparks", obj_)->AddComponent<engine::ParticleSystem>();
        ps_->duration = 1.0f;
        fx_ = obj_->AddComponent<AniWithParticleEffect>();
        fx_->SetParticleList({ps_});
        fx_->SetOwner(owner_);
        fx_->SetEffectType(et);
        fx_->SetEffectValue(4);
        auto* ani = obj_->AddComponent<engine::Animator>();
        ani->AddClip(Clip("Switch", 0.2f, {{0.1f, "PlayParticle", 0}, {0.2f, "CheckParticleEnd", 0}}));
        ani->Play("Switch");
    }
    engine::GameObject* obj_ = nullptr;
    engine::ParticleSystem* ps_ = nullptr;
    AniWithParticleEffect* fx_ = nullptr;
};

TEST_F(SwitchEffectTest, ReportsWhenItsParticlesStartAndAgainWhenItGoes) {
    Build(EffectType::EffectType_Item_Switch);
    engine::WeakRef<engine::GameObject> alive(obj_);
    // Past the particle event at 0.1 s but before the end check at 0.2 s, so the single report can
    // only come from the start of the particles.
    runner_.RunFor(0.15);
    EXPECT_TRUE(ps_->isPlaying());
    ASSERT_EQ(owner_->got.size(), 1u);
    EXPECT_EQ(owner_->got[0], std::make_pair(EffectType::EffectType_Item_Switch, 4));
    // Now at 1.0 s: the clip is long over, but the particles have about 0.1 s left.
    runner_.RunFor(0.85);  // particles still alive
    EXPECT_TRUE(alive);
    EXPECT_EQ(owner_->got.size(), 1u);
    ASSERT_TRUE(runner_.RunUntil([&] { return !alive; }, 1.0));
    EXPECT_EQ(owner_->got.size(), 2u);
    // The particles began no earlier than 0.1 s and last 1 s, so an end before 1.1 s would mean
    // the effect did not wait for them.
    EXPECT_GE(engine::Time::time(), 1.1);
}

TEST_F(SwitchEffectTest, OtherKindsReportOnlyAtTheEnd) {
    Build(EffectType::EffectType_Item_SafeOpen);
    // Particles have started by now, yet this kind stays silent until its end at about 1.1 s.
    runner_.RunFor(0.5);
    EXPECT_TRUE(owner_->got.empty());
    runner_.RunFor(1.0);
    ASSERT_EQ(owner_->got.size(), 1u);
    EXPECT_EQ(owner_->got[0].first, EffectType::EffectType_Item_SafeOpen);
}

TEST_F(SwitchEffectTest, AnIndexOutsideTheListIsIgnored) {
    Build(EffectType::EffectType_Item_Switch);
    // The list has one entry, so 0 is the only valid index. The switch kind would report on a real
    // start, which makes the empty report list meaningful.
    fx_->PlayParticle(1);
    fx_->PlayParticle(-1);
    EXPECT_FALSE(ps_->isPlaying());
    EXPECT_TRUE(owner_->got.empty());
}

TEST_F(EffectTest, AParticleEffectEndsWhenItsSystemsDieAndAnEmptyOneNever) {
    engine::GameObject* obj = engine::GameObject::Create("Burst");
    auto* ps = obj->AddComponent<engine::ParticleSystem>();
    ps->duration = 0.5f;
    ps->Play();
    auto* fx = obj->AddComponent<ParticleEffect>();
    fx->SetParticleList({ps});
    fx->SetOwner(owner_);
    engine::GameObject* idle = engine::GameObject::Create("Idle");
    // Has no particle list. An effect with nothing to wait for must not take that as "all
    // finished" and remove itself, which the 3 s run at the end confirms.
    idle->AddComponent<ParticleEffect>();
    engine::WeakRef<engine::GameObject> alive(obj);
    runner_.RunFor(0.4);
    EXPECT_TRUE(alive);
    // At 0.7 s in total the 0.5 s system has died, and its effect has reported once and gone.
    runner_.RunFor(0.3);
    EXPECT_FALSE(alive);
    EXPECT_EQ(owner_->got.size(), 1u);
    runner_.RunFor(3);
    EXPECT_FALSE(idle->IsDestroying());
}

class EffectManagerTest : public ::testing::Test {
protected:
    // Sets the fallback picture that lookups return for an unknown number; the tests compare
    // against it.
    EffectManagerTest() { ResourceManager::Instance()->sprResourceError = engine::SpriteLibrary::Get("ResourceError"); }

    // Sprites are compared by pointer, which relies on the library giving the same sprite for the
    // same name.
    static const engine::Sprite* S(const char* name) { return engine::SpriteLibrary::Get(name); }
    // Counts only errors whose whole text matches, so the messages are fixed by these tests down
    // to the punctuation.
    static int Logged(const engine::DebugLogCapture& log, const std::string& text) {
        int n = 0;
        for (const auto& l : log.Lines())
            n += l.level == engine::LogLevel::Error && l.text == text ? 1 : 0;
        return n;
    }

    engine::HeadlessRunner runner_;
    // Creating the manager does not build its maps. A test either calls InitDictionaries itself or
    // steps a frame.
    EffectManager* em_ = engine::GameObject::Create("Effects")->AddComponent<EffectManager>();
};

TEST_F(EffectManagerTest, ScoreAddNamesReadUpToTheirFirstLowerCaseF) {
    // "500f" and "8192f_big" are cut at the first 'f', giving 500 and 8192, while "1000" has none
    // and is read whole. The second 500 is a duplicate and "abc" is no number; each of those is
    // logged and skipped, and the names after them are still read. That leaves three entries.
    em_->SetScoreAddList({S("500f"), S("1000"), S("500"), S("abcf"), S("8192f_big")});
    engine::DebugLogCapture log;
    em_->InitDictionaries();
    // On a duplicate the first picture stays.
    EXPECT_EQ(em_->GetScoreAdd(500), S("500f"));
    EXPECT_EQ(em_->GetScoreAdd(1000), S("1000"));
    EXPECT_EQ(em_->GetScoreAdd(8192), S("8192f_big"));
    EXPECT_EQ(em_->ScoreAddDic().size(), 3u);
    EXPECT_EQ(Logged(log, "EffectManager.InitDictionaries() 500, Exception An item with the same key has already "
                          "been added. Key: 500"),
              1);
    EXPECT_EQ(Logged(log, "EffectManager.InitDictionaries() abcf, Exception Input string was not in a correct format."),
              1);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(em_->GetScoreAdd(7), S("ResourceError"));
}

TEST_F(EffectManagerTest, MultiplierNamesNeedAnXAfterTheNumber) {
    // "3x" and "10x" give 3 and 10. "x3" has its 'x' in front, so the text to parse is empty and
    // fails as a number. "4" has no 'x' at all and gets a message of its own, unlike a score name,
    // which may lack its letter.
    em_->SetScoreMultiplierList({S("3x"), S("x3"), S("4"), S("10x")});
    engine::DebugLogCapture log;
    em_->InitDictionaries();
    EXPECT_EQ(em_->GetScoreMulti(3), S("3x"));
    EXPECT_EQ(em_->GetScoreMulti(10), S("10x"));
    EXPECT_EQ(em_->ScoreMultiDic().size(), 2u);
    EXPECT_EQ(Logged(log, "EffectManager.InitDictionaries() x3, Exception Input string was not in a correct format."), 1);
    EXPECT_EQ(Logged(log, "EffectManager.InitDictionaries() IndexOf('x') is -1"), 1);
    EXPECT_EQ(em_->GetScoreMulti(4), S("ResourceError"));
}

TEST_F(EffectManagerTest, ClickCountNamesFailWithoutAnM) {
    // A name without 'm' fails with a length error and is skipped, so "5" never becomes an entry.
    // A minus sign is part of the number: "-1m" is stored under -1.
    em_->SetClickCountAddList({S("2m"), S("5"), S("-1m")});
    engine::DebugLogCapture log;
    em_->InitDictionaries();
    EXPECT_EQ(em_->GetTapDecrement(2), S("2m"));
    EXPECT_EQ(em_->GetTapDecrement(-1), S("-1m"));
    EXPECT_EQ(em_->ClickCountAddDic().size(), 2u);
    EXPECT_EQ(Logged(log, "EffectManager.InitDictionaries() 5, Exception Length cannot be less than zero."), 1);
    EXPECT_EQ(em_->GetTapDecrement(5), S("ResourceError"));
}

TEST_F(EffectManagerTest, TheMapsAreBuiltWhenTheManagerStarts) {
    em_->SetScoreAddList({S("50f")});
    // The first frame starts the manager, which builds the maps without an explicit call.
    runner_.StepFrame();
    EXPECT_EQ(em_->GetScoreAdd(50), S("50f"));
}

TEST_F(EffectManagerTest, DropIconsByGoodsTypeAndId) {
    // The id is used directly as the index, so slot 0 has to hold a filler for id 1 to find
    // "Gold".
    em_->sprDropGoodsMoneyList = {S("None"), S("Gold")};
    em_->sprDropGoodsUtilityList = {S("None"), S("Clicks"), S("Heart")};
    em_->sprDropGoodsItemList = {S("None"), S("Check"), S("Switch"), S("Scope")};
    const struct {
        GoodsType gt;
        int id;
        const char* icon;
    } cases[] = {
        {GoodsType::GT_Money, 1, "Gold"},          {GoodsType::GT_Utility, 2, "Heart"},
        {GoodsType::GT_Item, 3, "Scope"},          {GoodsType::GT_Item, 4, "ResourceError"},
        {GoodsType::GT_Money, -1, "ResourceError"}, {GoodsType::GT_None, 0, "ResourceError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.gt) << ":" << c.id);
        EXPECT_EQ(em_->GetCellOpenDropIcon(c.gt, c.id), S(c.icon));
    }
}


// The board's spawner: each popped-up effect gets its owner, kind, picture and value.
class SpawnerTest : public EffectManagerTest {
protected:
    // The spawner is handed only a canvas and templates, so the manager holding the pictures has
    // to be registered with the shared ResourceManager first. The name lists must be set before
    // InitDictionaries, which builds the maps from them.
    SpawnerTest() {
        ResourceManager::Instance()->effectManager_ = em_;
        em_->SetScoreAddList({S("500f"), S("1000f")});
        em_->SetScoreMultiplierList({S("2x")});
        em_->SetClickCountAddList({S("3m")});
        em_->sprDropGoodsMoneyList = {S("None"), S("Gold")};
        em_->InitDictionaries();
        canvas_ = engine::GameObject::Create("Screen")->AddComponent<GameStageCanvas>();
        spawner_ = engine::GameObject::Create("Spawner")->AddComponent<GameStageEffectManager>();
        spawner_->SetCanvas(canvas_);
        spawner_->SetTemplates(&fx_, &fx_, &fx_, &fx_, &fx_);
    }
    struct Seen {
        IEffectOwner* owner;
        EffectType type;
        const engine::Sprite* picture;
        int value;
    };
    // Gathers what the spawner is expected to set, so that each case can be compared field by
    // field.
    static Seen Of(const ScoreAniEffect* fx) {
        return {fx->Owner(), fx->GetEffectType(), fx->ScoreSprite(), fx->EffectValue()};
    }

    // The depth of -3 and the rotation of 30 are deliberately not defaults: they show that a
    // spawned effect keeps the template's depth but loses its rotation.
    engine::Template fx_{"NumberFx", [](engine::GameObject& root) {
                             root.transform().SetLocalPosition({0, 0, -3});
                             root.transform().SetLocalRotation(30);
                             root.AddComponent<engine::SpriteRenderer>();
                             root.AddComponent<ScoreAniEffect>();
                         }};
    GameStageCanvas* canvas_ = nullptr;
    GameStageEffectManager* spawner_ = nullptr;
};

TEST_F(SpawnerTest, EachOperationSetsOwnerKindPictureAndValue) {
    IEffectOwner* screen = canvas_;
    // The effects are all spawned while this array is built, so they exist side by side before the
    // first check. The multiplier alone gets no owner, kind or value and so reports nothing. A
    // drop carries its amount as the value, 40 for the gold, and a number without a picture still
    // spawns an effect with the fallback.
    const struct {
        const char* name;
        ScoreAniEffect* fx;
        Seen expected;
    } cases[] = {
        {"score add", spawner_->ShowFxScoreAdd(1, 2, -9, 500), {screen, EffectType::EffectType_Cell_ScoreAdd, S("500f"), 500}},
        {"multiplier", spawner_->ShowFxScoreMulti(1, 2, 0, 2), {nullptr, EffectType::EffectType_None, S("2x"), 0}},
        {"click loss", spawner_->ShowFxClickCountDec(1, 2, 0, 3), {screen, EffectType::EffectType_ClickCount_Dec, S("3m"), 3}},
        {"gold drop", spawner_->ShowFxItemDrop(1, 2, 0, {GoodsType::GT_Money, 1, 40}),
         {screen, EffectType::EffectType_ItemDrop_Gold, S("Gold"), 40}},
        {"drop of nothing", spawner_->ShowFxItemDrop(1, 2, 0, {GoodsType::GT_None, 0, 1}),
         {screen, EffectType::EffectType_None, S("ResourceError"), 1}},
        {"surplus", spawner_->ShowFxExceedGemMineToScore(1, 2, 0, 1000),
         {screen, EffectType::EffectType_Cell_ScoreAdd, S("1000f"), 1000}},
        {"missing number", spawner_->ShowFxScoreAdd(1, 2, 0, 77),
         {screen, EffectType::EffectType_Cell_ScoreAdd, S("ResourceError"), 77}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fatal, because the effect is dereferenced right after.
        ASSERT_NE(c.fx, nullptr);
        const Seen got = Of(c.fx);
        EXPECT_EQ(got.owner, c.expected.owner);
        EXPECT_EQ(got.type, c.expected.type);
        EXPECT_EQ(got.picture, c.expected.picture);
        EXPECT_EQ(got.value, c.expected.value);
        // At (x, y) with the template's own z, unrotated.
        EXPECT_EQ(c.fx->transform().position(), (engine::Vector3{1, 2, -3}));
        EXPECT_FLOAT_EQ(c.fx->transform().rotation(), 0);
    }
}

TEST_F(SpawnerTest, AnEndingScoreEffectReachesTheDisplayedScore) {
    // The path under test: the effect reports kind and value to the canvas, and the canvas passes
    // a score kind on to the score manager. Without SetScoreManager the canvas would have nowhere
    // to send it.
    auto* score = engine::GameObject::Create("Score")->AddComponent<ScoreManager>();
    canvas_->SetScoreManager(score);
    ScoreAniEffect* add = spawner_->ShowFxScoreAdd(0, 0, 0, 500);
    ScoreAniEffect* loss = spawner_->ShowFxClickCountDec(0, 0, 0, 3);
    ASSERT_NE(add, nullptr);
    ASSERT_NE(loss, nullptr);
    loss->DestroySelf();  // a kind the screen ignores
    EXPECT_EQ(score->ChangeValue(), 0);
    add->DestroySelf();
    // The score moves only when the effect ends, not when it is spawned, and by exactly the value
    // it carried.
    EXPECT_EQ(score->ChangeValue(), 500);
}

TEST_F(SpawnerTest, ATemplateWithoutTheEffectIsShownButNeverReports) {
    // Has no build function, so the object it makes carries no ScoreAniEffect.
    engine::Template plain{"Plain", nullptr};
    spawner_->SetTemplates(&plain, nullptr, nullptr, nullptr, nullptr);
    // Null does not mean that nothing was spawned: the object is in the scene, as the next check
    // shows. Callers must handle null in both cases, with an unsuitable template and with none.
    EXPECT_EQ(spawner_->ShowFxScoreAdd(0, 0, 0, 500), nullptr);
    EXPECT_NE(engine::GameObject::Find("Plain"), nullptr);
    EXPECT_EQ(spawner_->ShowFxScoreMulti(0, 0, 0, 2), nullptr);  // no template at all
}

class BigStarTest : public ::testing::Test {
protected:
    BigStarTest() {
        // Turns on recording, which the play counts in the tests depend on.
        engine::NullAudioBackend::Installed()->Record();
        engine::GameObject* row = engine::GameObject::Create("Stars");
        std::vector<engine::Image*> stars;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* s = engine::GameObject::Create("Star" + std::to_string(i), row);
            // Places the three stars at x = -100, 0 and 100, so an effect put at the wrong star
            // would have a different position.
            s->transform().SetLocalPosition({static_cast<float>(i) * 100 - 100, 0, 0});
            stars.push_back(s->AddComponent<engine::Image>());
        }
        bsm_ = row->AddComponent<BigStarManager>();
        bsm_->SetStars(stars);
        bsm_->SetSprites(engine::SpriteLibrary::Get("BigStarOn"), engine::SpriteLibrary::Get("BigStarOff"));
        bsm_->SetStarEffect(&starFx_);
        sfx_ = row->AddComponent<engine::AudioSource>();
        sfx_->clip = &clip_;
        bsm_->SetSound(sfx_);
    }
    // A star counts as lit when it shows the "on" picture; no separate flag is read.
    int OnCount() const {
        int n = 0;
        for (engine::Image* s : bsm_->Stars())
            n += s->sprite() == engine::SpriteLibrary::Get("BigStarOn") ? 1 : 0;
        return n;
    }
    // Looks only at direct children of the row, so it also expects the effects to be placed among
    // the stars and not below them.
    int Effects() const {
        int n = 0;
        for (int i = 0; i < bsm_->gameObject().childCount(); ++i)
            n += bsm_->gameObject().GetChild(i)->name() == "StarFx" ? 1 : 0;
        return n;
    }

    engine::HeadlessRunner runner_;
    // The clip and the template are members because the audio source and the manager are given
    // their addresses; they must live as long as the test.
    engine::AudioClip clip_{"Star", 0.3f};
    engine::Template starFx_{"StarFx", nullptr};
    BigStarManager* bsm_ = nullptr;
    engine::AudioSource* sfx_ = nullptr;
};

TEST_F(BigStarTest, ShowAndClear) {
    bsm_->ShowStars(2);
    EXPECT_EQ(OnCount(), 2);
    bsm_->ClearStars();
    EXPECT_EQ(OnCount(), 0);
    // Clearing has to set the "off" picture, not merely take the "on" picture away.
    EXPECT_EQ(bsm_->Stars()[0]->sprite(), engine::SpriteLibrary::Get("BigStarOff"));
    bsm_->ShowStars(5);  // more than the row holds
    EXPECT_EQ(OnCount(), 3);
}

TEST_F(BigStarTest, ThreeStarsWithEffectTakeOneAndAHalfSecondsAndThreeSounds) {
    auto* audio = engine::NullAudioBackend::Installed();
    ASSERT_NE(audio, nullptr);
    bsm_->ClearStars();
    const double start = engine::Time::time();
    bsm_->ShowStarsWithEffect(3);
    // The first star is lit within the call itself, before any frame has run.
    EXPECT_EQ(OnCount(), 1);
    EXPECT_EQ(Effects(), 1);
    runner_.RunFor(0.5);
    EXPECT_EQ(OnCount(), 2);
    ASSERT_TRUE(runner_.RunUntil([&] { return !bsm_->IsShowing(); }, 3));
    // Three stars at 0.5 s each give 1.5 s, so the wait after the last star counts as part of the
    // show. The end is noticed only on a frame, hence a tolerance of one frame at 60 per second
    // plus a little for rounding.
    EXPECT_NEAR(engine::Time::time() - start, 1.5, 1.0 / 60 + 1e-6);
    EXPECT_EQ(OnCount(), 3);
    EXPECT_EQ(Effects(), 3);
    EXPECT_EQ(audio->PlayCount("Star"), 3);
    // Each effect sits at its star, just below it in drawing order.
    for (int i = 0; i < bsm_->gameObject().childCount(); ++i) {
        engine::GameObject* c = bsm_->gameObject().GetChild(i);
        if (c->name() != "StarFx")
            continue;
        // The effect must come directly before its star among the children, since later siblings
        // are drawn on top. An effect in last place would have no star after it and fails the null
        // check.
        engine::GameObject* next = bsm_->gameObject().GetChild(i + 1);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(c->transform().localPosition(), next->transform().localPosition());
    }
}

TEST_F(BigStarTest, NoStarsWithEffectDoesNothing) {
    auto* audio = engine::NullAudioBackend::Installed();
    bsm_->ShowStarsWithEffect(0);
    // With zero stars the show must not begin at all; a caller waiting for IsShowing to turn false
    // can go on at once.
    EXPECT_FALSE(bsm_->IsShowing());
    EXPECT_EQ(OnCount(), 0);
    EXPECT_EQ(Effects(), 0);
    EXPECT_EQ(audio->PlayCount("Star"), 0);
}

}  // namespace
