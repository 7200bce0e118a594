// The recipe of the banners that pop over the stage screen and remove themselves: an animation
// effect whose clip ends with "DestroySelf" after `length` seconds, and a picture of `size` canvas
// units that pops in from `popFrom` past `popPeak` and fades out over the last `fade` share.
#pragma once
#include <string_view>

#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

class BannerRecipe {
public:
    static void Build(engine::GameObject& root, const char* name, float length, std::string_view sprite,
                      engine::Vector2 size, float popFrom, float popPeak, float fade);
};
