/*
 * Drives a component through its life and passes routines on to the engine. Activate and
 * Deactivate are the two gates: awake_ lets Awake run once, and live_ pairs each OnEnable with one
 * OnDisable, so repeated calls do no harm. Start is not called here, only queued with the engine.
 * Named messages are looked up in the component's own handler list.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

// Before Awake, or on an inactive object, enabling only sets the flag; a later Activate reads it.
void Component::SetEnabled(bool on) {
    if (enabled_ == on)
        return;
    enabled_ = on;
    if (!on)
        Deactivate();
    else if (awake_ && gameObject_->activeInHierarchy())
        Activate();
}

void Component::Activate() {
    if (!awake_) {
        // Inside a build the engine wakes the whole tree once the recipe has returned.
        if (Engine* engine = Engine::Current(); engine->Building()) {
            engine->pendingWake_.push_back(this);
            return;
        }
        // Set before the call, so that an activation from inside Awake does not run it again.
        // Awake runs even on a disabled component; only OnEnable and Start wait for enabled_.
        awake_ = true;
        Awake();
    }
    // Awake may have deactivated, disabled or destroyed its own object.
    if (enabled_ && !live_ && gameObject_->activeInHierarchy() && !gameObject_->IsDestroying()) {
        // Set before OnEnable, so that a hook which disables its own component gets the matching
        // OnDisable.
        live_ = true;
        if (!started_ && !startQueued_)
            Engine::Current()->QueueStart(*this);
        OnEnable();
    }
}

void Component::Deactivate() {
    if (live_) {
        // Cleared first, so that a nested Deactivate from OnDisable finds nothing to do.
        live_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (gameObject_->IsDestroying())
        return {};
    return Engine::Current()->routines_.Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { Engine::Current()->routines_.Stop(handle); }

void Component::StopAllRoutines() { Engine::Current()->routines_.StopAll(*this); }

void Component::OnMessage(std::string message, MessageHandler handler) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(), [&](const auto& h) { return h.first == message; });
    if (it != handlers_.end())
        it->second = std::move(handler);
    else
        handlers_.emplace_back(std::move(message), std::move(handler));
}

bool Component::Handles(std::string_view message) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [&](const auto& h) { return h.first == message; });
}

// The result tells whether a handler was found, not what it did with the message.
bool Component::Receive(std::string_view message, const MessageArg& arg) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(), [&](const auto& h) { return h.first == message; });
    if (it == handlers_.end())
        return false;
    // A copy, so that a handler may replace itself while it runs.
    MessageHandler handler = it->second;
    handler(arg);
    return true;
}

}  // namespace engine
