// Keeps a piece of the stage screen's HUD at the top or bottom edge of a screen taller than 9:16:
// the canvas shows the 720 x 1280 reference area centred, and such a screen shows more above and
// below it, so the piece moves out by half of that extra height.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/input/Camera.h"

class ScreenEdgeAnchor : public engine::Component {
public:
    enum class Edge : int { Top = 1, Bottom = -1 };

    // The local y the piece has on a 720 x 1280 screen is its position now.
    void Init(Edge edge);
    // Canvas units the screen shows beyond the reference area at each end (0 on 9:16 and wider).
    static float ExtraHalfHeight();

protected:
    void Update() override { Place(); }
    // The extra height follows the screen's pixels alone, which are cheaper to ask for.
    bool UpdateIdle() const override { return engine::Camera::MainPixelSize() == placedPixels_; }

private:
    void Place();

    Edge edge_ = Edge::Top;
    float baseY_ = 0;
    float placedExtra_ = 0;
    engine::Vector2 placedPixels_;  // the screen placedExtra_ was worked out on
};
