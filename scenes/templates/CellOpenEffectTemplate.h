// The opening of a cell: the cover swells and fades in a quarter of a second; its end
// ("DestroySelf") tells the cell, which then shows what lies under it (EffectType_Cell_Open).
#pragma once

namespace engine {
class Template;
}

class CellOpenEffectTemplate {
public:
    static constexpr const char* kName = "CellOpenEffect";
    static constexpr float kLength = 0.25f;  // seconds until its end is reported

    static const engine::Template& Get();
};
