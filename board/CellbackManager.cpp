/*
 * Places the nine frame pieces with one formula: each piece gets a stretch and a direction of -1,
 * 0 or 1 per axis, which puts it on one side, in the middle or on the other side.
 */
#include "board/CellbackManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteClip.h"
#include "engine/ui/SpriteRenderer.h"

namespace {

constexpr float kPixelsPerUnit = 128.0f;

void Place(engine::SpriteRenderer* piece, engine::Vector3 scale, float halfW, float halfH, float mulX, float mulY) {
    if (!piece)
        return;
    engine::Vector2 rect;
    if (const engine::Sprite* s = piece->sprite())
        rect = {static_cast<float>(s->width), static_cast<float>(s->height)};
    engine::Transform& t = piece->transform();
    t.SetLocalScale(scale);
    t.SetLocalPosition(CellbackManager::CalcPosition(halfW, halfH, mulX, mulY, rect));
}

}  // namespace

engine::Vector3 CellbackManager::CalcPosition(float x, float y, float mulX, float mulY, engine::Vector2 rect) {
    // A picture 128 pixels wide has a half width of 0.5; with x = 3 and mulX = -1 its centre lands
    // at -3.5, so its inner edge meets the board at -3. A factor of 0 centres the piece whatever
    // its size.
    return {(rect.x * (1.0f / kPixelsPerUnit) * 0.5f + x) * mulX, (rect.y * (1.0f / kPixelsPerUnit) * 0.5f + y) * mulY,
            0};
}

void CellbackManager::Init(float w, float h) {
    const float hw = w / 2;
    const float hh = h / 2;
    const engine::Vector3 corner = CalcScale(1, 1);
    const engine::Vector3 horizontal = CalcScale(w, 1);
    const engine::Vector3 vertical = CalcScale(1, h);
    const engine::Vector3 centre = CalcScale(w, h);
    Place(lt, corner, hw, hh, -1, 1);
    Place(ct, horizontal, hw, hh, 0, 1);
    Place(rt, corner, hw, hh, 1, 1);
    Place(lm, vertical, hw, hh, -1, 0);
    Place(cm, centre, hw, hh, 0, 0);
    Place(rm, vertical, hw, hh, 1, 0);
    Place(lb, corner, hw, hh, -1, -1);
    Place(cb, horizontal, hw, hh, 0, -1);
    Place(rb, corner, hw, hh, 1, -1);
    if (clip)
        clip->size = {w, h};
}
