// The cell picture table, the cell's shading values, and the click tracer.
#include <gtest/gtest.h>

#include <memory>

#include "board/Cell.h"
#include "board/CellSpriteManager.h"
#include "board/ClickableObj.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Renderer.h"
#include "engine/core/Time.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpriteRenderer.h"
#include "util/TextFormat.h"

namespace {

// Checks board helpers without loading a stage. The fixture fills a CellSpriteManager with sprites
// that differ by name, so a lookup is judged by the name of what it returns. The shading tests use
// the same runner to step frames and read the material values a Cell writes, once with a renderer
// set and once without. The click test stands apart from the fixture: it makes its own runner and
// log capture, sends one click through the event system and one by a direct call, then compares
// the logged lines.
const engine::Sprite* S(std::string_view name) { return engine::SpriteLibrary::Get(name); }

class CellPicturesTest : public ::testing::Test {
protected:
    // The engine must exist before objects can be created; runner_ is a member, so it is built
    // before SetUp runs.
    void SetUp() override {
        sprites_ = engine::GameObject::Create("Sprites")->AddComponent<CellSpriteManager>();
        sprites_->sprInitCell = S("init");
        sprites_->sprOpenedCell = S("opened");
        sprites_->sprEmptyCell = S("empty");
        sprites_->sprError = S("error");
        // The names count from 1 but the lists from 0, so index 0 holds "gem1" and index 7 "gem8".
        for (int i = 1; i <= 8; ++i) {
            sprites_->sprGemHint.push_back(S("gem" + std::to_string(i)));
            sprites_->sprMineHint.push_back(S("mine" + std::to_string(i)));
        }
        // The order matters: index 0 is the fallback mark, and index 2 must be the mine mark.
        sprites_->sprItemCheckList = {S("flag"), S("mark_gem"), S("mark_mine")};
    }

    engine::HeadlessRunner runner_;
    CellSpriteManager* sprites_ = nullptr;
};

TEST_F(CellPicturesTest, LookupsGiveTheirPictureAndTheErrorPictureOutsideTheLists) {
    struct Case {
        CellSpriteType cs;
        int num;
        const char* expected;
    };
    // The number is an index, not the hint shown: 7 gives "gem8", while 8 and -1 lie just outside
    // the list. For CS_Init the 5 has no effect.
    const Case cases[] = {
        {CellSpriteType::CS_Init, 5, "init"},        {CellSpriteType::CS_Empty, 0, "empty"},
        {CellSpriteType::CS_Opend, 0, "opened"},     {CellSpriteType::CS_GemHint, 0, "gem1"},
        {CellSpriteType::CS_GemHint, 7, "gem8"},     {CellSpriteType::CS_GemHint, 8, "error"},
        {CellSpriteType::CS_MineHint, 2, "mine3"},   {CellSpriteType::CS_MineHint, -1, "error"},
        {static_cast<CellSpriteType>(9), 0, "error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.cs) << " " << c.num);
        const engine::Sprite* s = sprites_->GetCellSprite(c.cs, c.num);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->name, c.expected);
    }
    // Marks by what the cell holds; an index outside the list falls back to the flag.
    EXPECT_EQ(sprites_->GetCellItemSprite(ItemID::Item_ID_Minescope, 2)->name, "mark_mine");
    EXPECT_EQ(sprites_->GetCellItemSprite(ItemID::Item_ID_Check, 3)->name, "flag");
    EXPECT_EQ(sprites_->GetCellItemSprite(ItemID::Item_ID_Check, -1)->name, "flag");
}

TEST_F(CellPicturesTest, ACellsShadingFollowsItsHeightEveryTenthOfASecondWhileSomethingDraws) {
    runner_.engine().SetRenderer(std::make_unique<engine::Renderer>());
    engine::GameObject* obj = engine::GameObject::Create("Cell");
    auto* sr = obj->AddComponent<engine::SpriteRenderer>();
    obj->AddComponent<Cell>();
    // The height is set before the first frame because Start already shades from it.
    obj->transform().SetPosition({0, 1.5f, 0});
    runner_.StepFrame();  // Start
    EXPECT_FLOAT_EQ(*sr->material().GetFloat("_Min"), 0.5f);
    EXPECT_FLOAT_EQ(*sr->material().GetFloat("_Size"), 0.1f);
    obj->transform().SetPosition({0, -2.5f, 0});
    // 0.05 s is less than the interval, so the old value stays although the cell has moved. The
    // next 0.06 s brings the total to 0.11 s and passes it; 4 units lower then means 0.4 less.
    runner_.RunFor(0.05);
    EXPECT_FLOAT_EQ(*sr->material().GetFloat("_Min"), 0.5f);
    runner_.RunFor(0.06);
    EXPECT_FLOAT_EQ(*sr->material().GetFloat("_Min"), 0.1f);
}

TEST_F(CellPicturesTest, HeadlessACellIsShadedOnceAtItsStart) {
    engine::GameObject* obj = engine::GameObject::Create("Cell");
    auto* sr = obj->AddComponent<engine::SpriteRenderer>();
    obj->AddComponent<Cell>();
    obj->transform().SetPosition({0, 1.5f, 0});
    runner_.StepFrame();  // Start
    EXPECT_FLOAT_EQ(*sr->material().GetFloat("_Min"), 0.5f);
    obj->transform().SetPosition({0, -2.5f, 0});
    // Five intervals long, so a repeated update would have shown by now.
    runner_.RunFor(0.5);
    EXPECT_FLOAT_EQ(*sr->material().GetFloat("_Min"), 0.5f);
}

TEST(ClickableObjTest, ClicksAreTracedWithTheObjectsNameAndTheTick) {
    engine::HeadlessRunner runner;
    engine::DebugLogCapture log;
    engine::GameObject* obj = engine::GameObject::Create("StartButton");
    obj->AddComponent<engine::BoxCollider2D>();
    auto* traced = obj->AddComponent<ClickableObj>();
    runner.RunFor(0.5);
    // The button was never moved, so the world origin is its centre.
    const engine::Vector2 p = engine::EventSystem::WorldToScreen({0, 0, 0});
    engine::EventSystem::Current()->PointerDown(p);
    engine::EventSystem::Current()->PointerUp(p);
    runner.StepFrame();
    // Called without a frame in between, so both lines carry the tick read below.
    traced->OnClickThis();
    const std::string tick = std::to_string(engine::Time::TickCount());
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_NE(log.Lines()[0].text.find("StartButton"), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find(tick), std::string::npos);
    EXPECT_EQ(log.Lines()[1].text, tick + ".OnClickThis():StartButton");
}

}  // namespace
