/*
 * Recomputes the camera's orthographic size from the current screen and zoom, and reports itself
 * idle while the camera already has that size.
 */
#include "util/OrthoCameraScaler.h"

#include "engine/core/Screen.h"
#include "engine/input/Camera.h"

void OrthoCameraScaler::Awake() {
    // A reference height of zero would divide by zero; the default aspect stays instead.
    if (referenceResolution.y > 0)
        referenceAspect_ = referenceResolution.x / referenceResolution.y;
    if (!camera)
        camera = GetComponent<engine::Camera>();
}

float OrthoCameraScaler::SizeFor(int width, int height) const {
    if (width <= 0 || height <= 0)
        return referenceSize;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // With the default 720 x 1280 and 6.4, a 1080 x 2400 screen has aspect 0.45 and gets 0.5625 *
    // 6.4 / 0.45 = 8.
    return referenceAspect_ > aspect ? referenceAspect_ * referenceSize / aspect : referenceSize;
}

float OrthoCameraScaler::ScreenSize() const {
    return SizeFor(engine::Screen::width(), engine::Screen::height()) / zoom;
}

void OrthoCameraScaler::Apply() {
    if (camera)
        camera->orthographicSize = ScreenSize();
}

// Exact comparison works because Apply stores the result of this same calculation.
bool OrthoCameraScaler::UpdateIdle() const { return !camera || camera->orthographicSize == ScreenSize(); }
