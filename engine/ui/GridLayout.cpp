/*
 * Places children by a running index that skips inactive and dying ones, so those leave no gap in
 * the grid.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void GridLayout::Arrange() {
    // Zero or less becomes one column, which keeps the division below valid.
    const int columns = std::max(1, constraintCount);
    const float left = -size.x / 2 + cellSize.x / 2;
    const float top = size.y / 2 - cellSize.y / 2;
    int i = 0;
    for (int c = 0; c < gameObject().childCount(); ++c) {
        GameObject* child = gameObject().GetChild(c);
        if (!child->activeSelf() || child->IsDestroying())
            continue;
        // With 3 columns, i = 4 gives row 1, col 1.
        const int row = i / columns;
        const int col = i % columns;
        const float x = left + static_cast<float>(col) * (cellSize.x + spacing.x);
        const float y = top - static_cast<float>(row) * (cellSize.y + spacing.y);
        child->transform().SetLocalPosition({x, y, child->transform().localPosition().z});
        ++i;
    }
}

}  // namespace engine
