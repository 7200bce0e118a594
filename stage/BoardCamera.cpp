#include "stage/BoardCamera.h"

#include <algorithm>
#include <cassert>

#include "board/MainBoard.h"
#include "engine/core/GameObject.h"
#include "stage/ScreenEdgeAnchor.h"
#include "util/OrthoCameraScaler.h"

void BoardCamera::Init(MainBoard* board, OrthoCameraScaler* scaler, float frame, Band band) {
    assert(board && scaler && "BoardCamera needs the board and the camera's scaler");
    board_ = board;
    scaler_ = scaler;
    frame_ = frame;
    band_ = band;
}

BoardCamera::Fit BoardCamera::FitFor(engine::Vector2 board, Band band, float extra) {
    const float top = band.top + extra;
    const float bottom = band.bottom - extra;
    if (board.x <= 0 || board.y <= 0 || top <= bottom)
        return {1, 0};
    // The board grows no more than the band does: on a 9:16 screen it keeps its own size (and the
    // room around it, where the tutorial's captions go) unless it must shrink to fit.
    const float growth = (top - bottom) / (band.top - band.bottom);
    const float zoom = std::min({band.width / board.x, (top - bottom) / board.y, growth, kMaxZoom});
    return {zoom, (top + bottom) / 2};
}

engine::Vector2 BoardCamera::BoardSize() const {
    if (board_->Width() <= 0 || board_->Height() <= 0)
        return {0, 0};
    const float w = board_->CellWidth() * static_cast<float>(board_->Width()) + 2 * frame_;
    const float h = board_->CellHeight() * static_cast<float>(board_->Height()) + 2 * frame_;
    return {w * kUnitsPerWorldUnit, h * kUnitsPerWorldUnit};
}

bool BoardCamera::UpdateIdle() const {
    return !board_ || (BoardSize() == placedBoard_ && ScreenEdgeAnchor::ExtraHalfHeight() == placedExtra_);
}

void BoardCamera::Place() {
    if (!board_)
        return;
    const engine::Vector2 size = BoardSize();
    const float extra = ScreenEdgeAnchor::ExtraHalfHeight();
    if (size == placedBoard_ && extra == placedExtra_)
        return;
    placedBoard_ = size;
    placedExtra_ = extra;
    const Fit fit = FitFor(size, band_, extra);
    scaler_->zoom = fit.zoom;
    scaler_->Apply();
    // The board sits at the world's origin: the camera moves the other way to bring it to the band.
    engine::Transform& t = scaler_->transform();
    engine::Vector3 p = t.localPosition();
    p.y = -fit.centreY / (kUnitsPerWorldUnit * fit.zoom);
    t.SetLocalPosition(p);
}
