/*
 * Two SdlSystem objects alive at once share one start of SDL and SDL_ttf, which ends only when the
 * second is destroyed, and a later object can start them again.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "engine/sdl/SdlSystem.h"

TEST(SdlSystem, SharedByEveryInstanceAndEndedByTheLast) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto first = std::make_unique<engine::sdl::SdlSystem>();
    auto second = std::make_unique<engine::sdl::SdlSystem>();
    ASSERT_TRUE(first->ok()) << first->error();
    ASSERT_TRUE(second->ok()) << second->error();
    // One object remains, so both libraries must stay up.
    first.reset();
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_VIDEO));
    EXPECT_TRUE(TTF_WasInit());
    second.reset();
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
    EXPECT_FALSE(TTF_WasInit());
    engine::sdl::SdlSystem again;
    EXPECT_TRUE(again.ok()) << "and can start again";
}
