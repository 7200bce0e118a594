// Keeps the reference width of the world on screen: on a screen narrower than the reference aspect
// the camera shows more world above and below; wider screens keep the reference height.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {
class Camera;
}

class OrthoCameraScaler : public engine::Component {
public:
    engine::Vector2 referenceResolution{720, 1280};
    float referenceSize = 6.4f;      // orthographic half-height at the reference aspect
    engine::Camera* camera = nullptr;  // the one on this object unless set
    // > 0: how much nearer the scene wants to look than the fit (the stage frames its board).
    float zoom = 1;

    float ReferenceAspect() const { return referenceAspect_; }
    // Sets the camera's size for the screen now (Update does it every frame).
    void Apply();
    // The size for a screen of w x h pixels, before the zoom.
    float SizeFor(int width, int height) const;

protected:
    void Awake() override;
    void Update() override { Apply(); }
    bool UpdateIdle() const override;

private:
    float ScreenSize() const;

    float referenceAspect_ = 0.5625f;
};
