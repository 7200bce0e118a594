/*
 * Checks how sprites are looked up by name and how a renderer keeps its look. The library belongs
 * to the engine that is running: an unknown name gets an entry of default size on first request,
 * and registering fills in that same entry, so pointers handed out earlier stay good. Sizes can
 * also come from a constant table shared between engines, which is used in place and cannot be
 * overridden.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/SpriteSizes.h"

using engine::SpriteLibrary;

TEST(SpriteLibraryTest, UnknownNamesGetTheDefaultSizeAndKeepTheirAddress) {
    engine::HeadlessRunner runner;
    // Only the empty name gives null; any other unknown name gets a sprite.
    EXPECT_EQ(SpriteLibrary::Get(""), nullptr);
    const engine::Sprite* gem = SpriteLibrary::Get("SpriteLibraryTest.gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->name, "SpriteLibraryTest.gem");
    EXPECT_EQ(gem->width, 128);
    EXPECT_EQ(gem->height, 128);
    EXPECT_EQ(SpriteLibrary::Get("SpriteLibraryTest.gem"), gem);

    EXPECT_TRUE(SpriteLibrary::Register({"SpriteLibraryTest.gem", 64, 32}));
    EXPECT_EQ(SpriteLibrary::Get("SpriteLibraryTest.gem"), gem) << "registering replaces in place";
    // Read through the pointer taken before registering, which now shows the new size.
    EXPECT_EQ(gem->width, 64);
    EXPECT_EQ(gem->height, 32);
    EXPECT_FALSE(SpriteLibrary::Register({"", 1, 1}));
}

TEST(SpriteLibraryTest, SharedSizesServeEveryEngineGivenThemAndNoEngineChangesThem) {
    const auto shared =
        std::make_shared<const engine::SpriteSizes>(engine::SpriteSizes{{"gem", {"gem", 64, 32}}});
    // The second round would show it if the first had changed the shared table or left its own
    // sprite behind.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        engine::EngineDef def;
        def.sprites = shared;
        // The definition is moved away, but the test keeps its own share of the table, so the
        // table outlives each engine.
        engine::HeadlessRunner runner(std::move(def));
        const engine::Sprite* gem = SpriteLibrary::Get("gem");
        EXPECT_EQ(gem, &shared->at("gem")) << "one copy for every engine";
        EXPECT_FALSE(SpriteLibrary::Register({"gem", 1, 1}));
        EXPECT_EQ(gem->width, 64);
        EXPECT_TRUE(SpriteLibrary::Register({"own", 10, 20})) << "the rest is the engine's own";
        EXPECT_EQ(SpriteLibrary::Get("own")->width, 10);
    }
    engine::HeadlessRunner runner;
    EXPECT_EQ(SpriteLibrary::Get("gem")->width, 128) << "an engine without them has only its own";
    EXPECT_EQ(SpriteLibrary::Get("own")->width, 128) << "nothing is left from the engines before";
}

TEST(SpriteRendererTest, MaterialKeepsItsFloatsAndTheRendererItsLook) {
    engine::HeadlessRunner runner;
    auto* r = engine::GameObject::Create("cell")->AddComponent<engine::SpriteRenderer>();
    EXPECT_EQ(r->sprite(), nullptr);
    EXPECT_EQ(r->color(), engine::Color::White());
    // A float that was not set comes back as nullopt, which keeps it apart from one set to 0.
    EXPECT_EQ(r->material().GetFloat("_Min"), std::nullopt);
    r->material().SetFloat("_Min", 0.35f);
    r->material().SetFloat("_Size", 0.1f);
    // Setting a name again replaces its value and leaves the other names alone.
    r->material().SetFloat("_Min", 0.45f);
    EXPECT_EQ(r->material().GetFloat("_Min"), 0.45f);
    EXPECT_EQ(r->material().GetFloat("_Size"), 0.1f);
    EXPECT_EQ(r->material().GetFloat("_size"), std::nullopt) << "names are exact";
    r->SetSprite(SpriteLibrary::Get("SpriteRendererTest.closed"));
    EXPECT_EQ(r->sprite()->name, "SpriteRendererTest.closed");
    r->SetColor({1, 0, 0, 1});
    r->SetAlpha(0.25f);
    // SetAlpha changes the fourth number only; the red set before it stays.
    EXPECT_EQ(r->color(), (engine::Color{1, 0, 0, 0.25f}));
}
