#include "engine/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace engine::sdl {

// SDL_InitSubSystem and TTF_Init count their callers, so every instance starts and ends its own
// share; IMG_Init only loads codecs and is ended once by the last instance.
namespace {
int instances = 0;
}

SdlSystem::SdlSystem(bool audio) : audio_(audio) {
    const Uint32 flags = SDL_INIT_VIDEO | SDL_INIT_EVENTS | (audio ? SDL_INIT_AUDIO : 0);
    if (SDL_InitSubSystem(flags) != 0) {
        error_ = std::string("SDL cannot start: ") + SDL_GetError();
        return;
    }
    if (TTF_Init() != 0) {
        error_ = std::string("SDL_ttf cannot start: ") + TTF_GetError();
        SDL_QuitSubSystem(flags);
        return;
    }
    // SVG needs no codec; PNG is for the pictures written and read back.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error_ = std::string("SDL_image cannot start: ") + IMG_GetError();
        TTF_Quit();
        SDL_QuitSubSystem(flags);
        return;
    }
    ++instances;
    ok_ = true;
}

SdlSystem::~SdlSystem() {
    if (!ok_)
        return;
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | (audio_ ? SDL_INIT_AUDIO : 0));
    if (--instances == 0) {
        IMG_Quit();
        SDL_Quit();
    }
}

}  // namespace engine::sdl
