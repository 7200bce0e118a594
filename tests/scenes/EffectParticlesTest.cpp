// The board's effects that throw particles: each burst has a picture of the asset pack, starts as its
// effect says, and dies before the effect ends, so the effect ends (and reports) the way it always did.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/fx/ParticleSystem.h"
#include "scenes/SpriteNames.h"
#include "scenes/templates/GemFindEffectTemplate.h"
#include "scenes/templates/MineBoomEffectTemplate.h"
#include "scenes/templates/SwitchEffectTemplate.h"
#include "stage/EffectBase.h"
#include "stage/IEffectOwner.h"
#include "tests/scenes/SceneFixture.h"

namespace {

struct CountingOwner : IEffectOwner {
    void OnDestroyEffectObject(EffectType, int) override { ++reports; }
    int reports = 0;
};

class EffectParticlesTest : public SceneFixture {};

TEST_F(EffectParticlesTest, EachBurstHasItsPictureAndDiesBeforeItsEffectEnds) {
    StartGame(false);
    ASSERT_NE(EnterStage(1), nullptr);
    const std::vector<std::string> names = SpriteNames::All();
    struct Case {
        const char* name;
        const engine::Template* tpl;
        EffectType type;  // as the cell sets it
        int reports;      // the switch reports as its sparks start and again as it goes
    };
    const Case cases[] = {{"gem find", &GemFindEffectTemplate::Get(), EffectType::EffectType_Cell_GemMine, 1},
                          {"mine boom", &MineBoomEffectTemplate::Get(), EffectType::EffectType_Cell_GemMine, 1},
                          {"switch", &SwitchEffectTemplate::Get(), EffectType::EffectType_Item_Switch, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingOwner owner;
        engine::GameObject* fx = engine::Instantiate(*c.tpl);
        auto* effect = fx->GetComponent<EffectBase>();
        ASSERT_NE(effect, nullptr);
        effect->SetOwner(&owner);
        effect->SetEffectType(c.type);
        auto* ps = fx->GetComponentInChildren<engine::ParticleSystem>(true);
        ASSERT_NE(ps, nullptr);
        EXPECT_GT(ps->count, 0);
        EXPECT_GT(ps->startSize, 0);
        EXPECT_NE(std::find(names.begin(), names.end(), ps->sprite), names.end()) << ps->sprite;

        const float lifetime = ps->startLifetime;
        const engine::WeakRef<engine::GameObject> life(fx);
        ASSERT_TRUE(Runner().RunUntil([ps] { return ps->isPlaying(); }, 0.2)) << "the burst starts";
        const double started = engine::Time::time();
        ASSERT_TRUE(Runner().RunUntil([&life] { return !life; }, 2)) << "the effect still ends";
        // Its particles had faded by then: the burst was not cut short.
        EXPECT_GE(engine::Time::time() - started + 1.0 / 60, lifetime);
        EXPECT_EQ(owner.reports, c.reports) << "ended once, as before";
    }
}

}  // namespace
