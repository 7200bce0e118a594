/*
 * Fly records both ends and restarts the clock; Update then places the object from the elapsed
 * time, until it arrives.
 */
#include "stage/FlyToTarget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void FlyToTarget::Fly(engine::Vector3 target) {
    from_ = transform().position();
    to_ = {target.x, target.y, from_.z};
    elapsed_ = 0;
    shownAt_ = engine::Time::time();
    flying_ = true;
}

void FlyToTarget::Update() {
    if (!flying_)
        return;
    elapsed_ += engine::Time::deltaTime();
    // Held at 0 during the delay. With delay 0.5 and duration 1, 1.0 elapsed gives t = 0.5, a
    // quarter of the way.
    const double t = std::clamp((elapsed_ - delay_) / duration_, 0.0, 1.0);
    const auto k = static_cast<float>(t * t);  // eases in: it leaves slowly and lands fast
    transform().SetPosition({from_.x + (to_.x - from_.x) * k, from_.y + (to_.y - from_.y) * k, from_.z});
    if (t >= 1)
        flying_ = false;
}
