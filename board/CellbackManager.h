// The frame drawn around the board: four corners, four stretched edges and a stretched centre.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class SpriteClip;
class SpriteRenderer;
}

class CellbackManager : public engine::Component {
public:
    // Lays the nine pieces out around a board of w x h world units centred on this object, and
    // sizes the clip of the board's cells to that board.
    void Init(float w, float h);
    static engine::Vector3 CalcScale(float x, float y) { return {x, y, 1}; }
    // Half the picture outside the board's edge: rect is the picture's size in pixels (128 per unit).
    static engine::Vector3 CalcPosition(float x, float y, float mulX, float mulY, engine::Vector2 rect);

    // Set by the scene; a missing piece is skipped.
    engine::SpriteRenderer* lt = nullptr;
    engine::SpriteRenderer* ct = nullptr;
    engine::SpriteRenderer* rt = nullptr;
    engine::SpriteRenderer* lm = nullptr;
    engine::SpriteRenderer* cm = nullptr;
    engine::SpriteRenderer* rm = nullptr;
    engine::SpriteRenderer* lb = nullptr;
    engine::SpriteRenderer* cb = nullptr;
    engine::SpriteRenderer* rb = nullptr;
    // Keeps a new cell coming in above the board off the frame; the frame itself is not under it.
    engine::SpriteClip* clip = nullptr;
};
