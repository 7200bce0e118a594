// Lays its object's active children out in a grid of `constraintCount` columns, row by row from the
// top left of its element's rectangle; each child is centred in its cell. Arrange() places them: a
// builder calls it after adding or removing children.
#pragma once
#include "engine/core/Vector2.h"
#include "engine/ui/UiElement.h"

namespace engine {

class GridLayout : public UiElement {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    int constraintCount = 1;  // columns

    void Arrange();

protected:
    void Awake() override { raycastTarget = false; }
};

}  // namespace engine
