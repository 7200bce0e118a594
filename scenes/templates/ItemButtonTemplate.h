// One button of the stage's item bar: the item's picture (the pointer's target), its counter on a
// small plaque at the bottom right, and the coin shown beside a price.
#pragma once

namespace engine {
class Template;
}

class ItemButtonTemplate {
public:
    static constexpr const char* kName = "ItemButton";
    static constexpr float kSize = 112;     // canvas units
    static constexpr float kSpacing = 128;  // between neighbouring buttons' centres

    static const engine::Template& Get();
};
