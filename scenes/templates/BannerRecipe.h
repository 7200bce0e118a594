// The recipe of the banners that pop over the stage screen and remove themselves: an animation
// effect whose clip ends with "DestroySelf" after `length` seconds, and a picture of `size` canvas
// units that pops in from `popFrom` past `popPeak` and fades out over the last `fade` share. The
// pictures carry no words: Word puts the banner's, in the player's language, over its plaque.
#pragma once
#include <string_view>

#include "engine/core/Vector2.h"
#include "stage/BannerWord.h"

namespace engine {
class GameObject;
}

class BannerRecipe {
public:
    // Returns the picture's object, "Visual".
    static engine::GameObject& Build(engine::GameObject& root, const char* name, float length,
                                     std::string_view sprite, engine::Vector2 size, float popFrom, float popPeak,
                                     float fade);
    // The word at y over the picture of visual, fitted into box; it pops and fades with the picture.
    static BannerWord* Word(engine::GameObject& visual, float y, engine::Vector2 box, int fontSize,
                            const BannerWord::Look& look);
};
