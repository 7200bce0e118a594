// The base of everything attached to a scene object: lifecycle hooks, routines and named messages.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/MessageArg.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class GameObject;
class Transform;

// The engine calls the hooks in this order:
//   Awake      once, when the component is added to an object that is active in its hierarchy, or
//              else when the object first becomes so. Inside a template recipe or a scene builder, it
//              waits until the recipe has returned, so the whole tree and the recipe's settings are in
//              place by then.
//   OnEnable   right after Awake, and whenever the component becomes enabled and active again.
//   Start      once, before its first Update, on a frame after the one it was added in.
//   Update     once per frame while enabled and active, in creation order.
//   OnDisable  when it stops being enabled and active (also when destroyed).
//   OnDestroy  at the end of the frame in which its object was destroyed, if Awake had run.
class Component : public Object {
public:
    using MessageHandler = std::function<void(const MessageArg&)>;

    virtual ~Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Awake and OnEnable have run and OnDisable has not since.
    bool isActiveAndEnabled() const { return live_; }
    bool IsAwake() const { return awake_; }

    template <class T>
    T* GetComponent() const;

    // Runs the routine up to its first wait; it then resumes between frames until it finishes, is
    // stopped, or this component's object is destroyed. Refused (an empty handle) once the object is
    // being destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Calls this component's handler for the message, if it has one; false if not.
    bool Receive(std::string_view message, const MessageArg& arg);
    bool Handles(std::string_view message) const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    // Of a component with an Update of its own: true when Update would change nothing now, nor in
    // any later frame until something else happens (input, a routine, another component's Update,
    // a change made between frames), whatever the clock says. Frames may then be passed over while
    // it lives (see Engine). By default it needs every frame.
    virtual bool UpdateIdle() const { return false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Before the engine shuts down, while every object still exists.
    virtual void OnApplicationQuit() {}

    // Handles the named message sent to this object (SendMessage, BroadcastMessage); a second
    // registration of the same name replaces the first.
    void OnMessage(std::string message, MessageHandler handler);

private:
    friend class GameObject;
    friend class Engine;

    // The object became active in its hierarchy, or the component arrived on an active one.
    void Activate();
    void Deactivate();

    GameObject* gameObject_ = nullptr;  // set when added, never changes
    bool enabled_ = true;
    bool awake_ = false;
    bool live_ = false;  // OnEnable has run without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;  // listed among the engine's components awaiting Start
    int createdFrame_ = 0;      // Start waits for a later frame
    std::uint64_t serial_ = 0;  // creation order, engine-wide
    std::vector<std::pair<std::string, MessageHandler>> handlers_;
};

}  // namespace engine

// GetComponent and the object it reads; included last, as GameObject itself needs Component whole.
#include "engine/core/GameObject.h"
