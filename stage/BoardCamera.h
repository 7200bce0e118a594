// Frames the board on the stage screen: the camera looks nearer (or farther) and moves so that the
// board with its frame sits in the middle of the band the HUD leaves free between its top and bottom
// pieces. A taller screen's HUD keeps to its edges, so the band grows, and the board grows with it
// as far as the screen's width allows; a board too large for the band shrinks to fit it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

class MainBoard;
class OrthoCameraScaler;

class BoardCamera : public engine::Component {
public:
    // The free band on a 720 x 1280 screen, canvas units: its top and bottom edges (each moves out
    // with the HUD on a taller screen) and its width.
    struct Band {
        float top = 0;
        float bottom = 0;
        float width = 0;
    };
    // How the camera frames a board: its zoom, and where the board's centre lands (canvas y).
    struct Fit {
        float zoom = 1;
        float centreY = 0;
    };

    // Beyond this a small board's cells would dwarf the HUD around them.
    static constexpr float kMaxZoom = 1.5f;
    // Canvas units per world unit at zoom 1: the camera's fit keeps the reference width on screen.
    static constexpr float kUnitsPerWorldUnit = 128;

    // Once, by the scene: frame is the width of the board's frame in world units.
    void Init(MainBoard* board, OrthoCameraScaler* scaler, float frame, Band band);

    // The fit of a board of that size (canvas units at zoom 1, its frame included) on a screen that
    // shows `extra` canvas units beyond the reference area at the top and at the bottom.
    static Fit FitFor(engine::Vector2 board, Band band, float extra);

protected:
    void Update() override { Place(); }
    bool UpdateIdle() const override;

private:
    // The board's size with its frame (canvas units at zoom 1); zero before its grid is built.
    engine::Vector2 BoardSize() const;
    void Place();

    MainBoard* board_ = nullptr;
    OrthoCameraScaler* scaler_ = nullptr;
    float frame_ = 0;
    Band band_;
    // What the camera was last placed for: the board's size and the screen's extra height.
    engine::Vector2 placedBoard_{-1, -1};
    float placedExtra_ = -1;
};
