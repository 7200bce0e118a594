// The cell every board copies: its picture, the box the pointer hits, the Cell itself with its
// effect templates, and the overlay for item marks. Its scale is the board's cell size: 0.55 world
// units lets a 10-column board fit the 5.625 units of the screen's width and leaves the rows above
// and below a 10-row board to the screen's bars.
#pragma once

namespace engine {
class Template;
}

class CellTemplate {
public:
    static constexpr const char* kName = "Cell";
    static constexpr float kScale = 0.55f;

    static const engine::Template& Get();
};
