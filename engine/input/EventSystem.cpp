/*
 * Turns queued pointer, wheel and key events into key state and calls on PointerHandler
 * components. The feeding methods just append to queue_; Deliver takes the whole queue and passes
 * each event to Dispatch, which for pointer events raycasts, finds the object with handlers,
 * updates the hover and then runs the press, drag and click steps. The press state lasts across
 * events and frames. Its objects are held by WeakRef, because handlers may destroy them between
 * two events.
 */
#include "engine/input/EventSystem.h"

#include <limits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/Camera.h"
#include "engine/input/CameraList.h"
#include "engine/input/InterfaceRaycaster.h"

namespace engine {
namespace {

// The destroying test is separate from the active one, so an object on its way out gets no further
// events.
bool Live(const Component& c) { return c.isActiveAndEnabled() && !c.gameObject().IsDestroying(); }

// The cast is to a reference, so a handler that is not also a Component throws std::bad_cast here.
bool Takes(PointerHandler& h) { return Live(dynamic_cast<Component&>(h)); }

// The pointer handlers of an object that take events now.
std::vector<PointerHandler*> HandlersOn(const GameObject& g) {
    std::vector<PointerHandler*> found;
    if (!g.activeInHierarchy() || g.IsDestroying())
        return found;
    g.ForEachComponent<PointerHandler>([&](PointerHandler& h) {
        if (Takes(h))
            found.push_back(&h);
    });
    return found;
}

// HandlersOn is not empty, found without gathering: asked of every object up from a hit.
bool HasHandlers(const GameObject& g) {
    if (!g.activeInHierarchy() || g.IsDestroying())
        return false;
    bool any = false;
    g.ForEachComponent<PointerHandler>([&](PointerHandler& h) { any = any || Takes(h); });
    return any;
}

// The object hit, or the nearest parent of it with a handler: where its events go.
GameObject* HandlerObject(GameObject* hit) {
    for (GameObject* g = hit; g; g = g->parent())
        if (HasHandlers(*g))
            return g;
    return nullptr;
}

// A null target is ignored, so callers can pass the old hover or a lost press without a check.
template <class Call>
void Send(GameObject* target, Call call) {
    if (!target)
        return;
    // Gathered first: a handler may add, remove or destroy handlers.
    for (PointerHandler* h : HandlersOn(*target))
        call(*h);
}

}  // namespace

EventSystem* EventSystem::Current() {
    Engine* e = Engine::Current();
    return e ? &e->Service<EventSystem>() : nullptr;
}

EventSystem::EventSystem(Engine& engine) {
    engine.AddFrameHook(FramePhase::Events, [this] { Deliver(); }, [this] { return Idle(); });
}

// A delivery would then only clear the frame's keys, and they are clear.
bool EventSystem::Idle() const { return queue_.empty() && !pressing_ && !anyKeyThisFrame_; }

void EventSystem::PointerDown(Vector2 screen) { queue_.push_back({Kind::Down, screen}); }
void EventSystem::PointerMove(Vector2 screen) { queue_.push_back({Kind::Move, screen}); }
void EventSystem::PointerUp(Vector2 screen) { queue_.push_back({Kind::Up, screen}); }
void EventSystem::KeyDown(Key key) { queue_.push_back({Kind::KeyDown, {}, key}); }
void EventSystem::KeyUp(Key key) { queue_.push_back({Kind::KeyUp, {}, key}); }
// Key::Escape just fills the slot before notches; Dispatch does not read the key of a scroll.
void EventSystem::Scroll(Vector2 screen, float notches) { queue_.push_back({Kind::Scroll, screen, Key::Escape, notches}); }

namespace {
// Guards the key arrays, which have Key::Count entries: for other values the queries answer false
// and Dispatch drops the event.
bool KeyIndexOk(Key key) { return static_cast<int>(key) >= 0 && key < Key::Count; }
}  // namespace

bool EventSystem::GetKeyDown(Key key) const { return KeyIndexOk(key) && keyDown_[static_cast<int>(key)]; }
bool EventSystem::GetKeyUp(Key key) const { return KeyIndexOk(key) && keyUp_[static_cast<int>(key)]; }
bool EventSystem::GetKey(Key key) const { return KeyIndexOk(key) && keyHeld_[static_cast<int>(key)]; }

Vector2 EventSystem::WorldToScreen(Vector3 world) { return Camera::MainWorldToScreen(world); }

EventSystem::Hit EventSystem::Raycast(Vector2 screen) const {
    Engine* engine = Engine::Current();
    if (!engine)
        return {};

    // The interface first.
    if (const auto& ui = engine->Service<InterfaceRaycaster>().raycast)
        if (GameObject* hit = ui(Camera::MainScreenToReference(screen)))
            return {hit, true};

    // Then the world: the nearest collider to the camera, the later one on a tie.
    const Vector3 w = Camera::MainScreenToWorld(screen);
    GameObject* nearest = nullptr;
    float nearestZ = std::numeric_limits<float>::infinity();
    for (BoxCollider2D* b : engine->Service<CameraList>().colliders) {
        if (!Live(*b) || !b->OverlapPoint({w.x, w.y}))
            continue;
        const float z = b->transform().position().z;
        // With z 2, 1, 1 in waking order the third collider wins: <= lets an equal z replace the
        // one found before. The infinite start lets the first hit in.
        if (z <= nearestZ) {
            nearestZ = z;
            nearest = &b->gameObject();
        }
    }
    return {nearest, false};
}

// Reads the press as it stands at the call, so data made before a press is recorded or cleared
// differs from data made after.
PointerEventData EventSystem::MakeData(Vector2 screen) const {
    return {screen, Camera::MainScreenToWorld(screen), Camera::MainScreenToReference(screen), pressed_.Get(),
            pressCanvas_};
}

void EventSystem::MoveTo(GameObject* target, const PointerEventData& data) {
    GameObject* old = hovered_.Get();
    if (old == target)
        return;
    // Set before the handlers run, so one that asks hovered() already sees the new target.
    hovered_ = target;
    Send(old, [&](PointerHandler& h) { h.OnPointerExit(data); });
    Send(target, [&](PointerHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::OfferDrag(const PointerEventData& data) {
    // Set before anyone is asked, so a refused press is not offered again: its later moves stop at
    // the dragging_ test in Drag.
    dragOffered_ = true;
    GameObject* pressed = pressed_.Get();
    for (GameObject* g = pressed; g; g = g->parent())
        for (PointerHandler* h : HandlersOn(*g)) {
            if (!h->OnBeginDrag(data))
                continue;
            dragger_ = dynamic_cast<Component*>(h);
            dragging_ = true;
            // The press is the dragger's now: the object under it lets go.
            if (g != pressed) {
                // Cleared before the up is sent, so its data has a null pointerPress, and the real
                // release later finds no object for a second up or a click.
                pressed_.Reset();
                Send(pressed, [&](PointerHandler& p) { p.OnPointerUp(MakeData(data.screenPosition)); });
            }
            return;
        }
}

void EventSystem::Drag(const PointerEventData& data) {
    if (!dragOffered_) {
        const Vector2 d = data.canvasPosition - pressCanvas_;
        // Compares squares to spare the root: 12 units give 144, so a move of (7, 9), 130, is
        // still a press and (8, 9), 145, is offered. Exactly 12 is not enough.
        if (d.x * d.x + d.y * d.y <= kDragThreshold * kDragThreshold)
            return;
        // When a handler takes the offer, this same move goes on to its OnDrag below.
        OfferDrag(data);
    }
    if (!dragging_)
        return;
    Component* c = dragger_.Get();
    // Active and enabled are not asked here, unlike in Live: a dragger switched off in mid-drag
    // still gets its moves and its end. A null c casts to null and is skipped.
    if (auto* h = dynamic_cast<PointerHandler*>(c); h && !c->gameObject().IsDestroying())
        h->OnDrag(data);
}

void EventSystem::EndDrag(const PointerEventData& data) {
    dragging_ = false;
    // Emptied before the handler runs, so the drag is already over in the state that OnEndDrag
    // sees.
    Component* c = std::exchange(dragger_, {}).Get();
    if (auto* h = dynamic_cast<PointerHandler*>(c); h && !c->gameObject().IsDestroying())
        h->OnEndDrag(data);
}

void EventSystem::OfferScroll(GameObject* hit, const PointerEventData& data, float notches) {
    for (GameObject* g = hit; g; g = g->parent())
        for (PointerHandler* h : HandlersOn(*g))
            if (h->OnScroll(data, notches))
                return;
}

void EventSystem::Dispatch(const Event& e) {
    if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp) {
        if (!KeyIndexOk(e.key))
            return;
        const int k = static_cast<int>(e.key);
        // Held follows the latest event while the down and up flags add up: a key pressed and
        // released within one delivery ends not held, yet both GetKeyDown and GetKeyUp answer
        // true.
        keyHeld_[k] = e.kind == Kind::KeyDown;
        (e.kind == Kind::KeyDown ? keyDown_ : keyUp_)[k] = true;
        anyKeyThisFrame_ = true;
        return;
    }
    // Returns before the pointer part, so the wheel changes neither the pointer position nor the
    // hover.
    if (e.kind == Kind::Scroll) {
        OfferScroll(Raycast(e.screen).object, MakeData(e.screen), e.notches);
        return;
    }

    pointer_ = e.screen;
    const Hit hit = Raycast(e.screen);
    overUi_ = hit.ui;
    GameObject* target = HandlerObject(hit.object);
    const PointerEventData data = MakeData(e.screen);
    MoveTo(target, data);

    switch (e.kind) {
    case Kind::Down:
        pressing_ = true;
        pressFrame_ = Time::frameCount();
        if (dragging_)
            EndDrag(data);  // a second finger: the drag of the first one ends here
        pressed_ = target;
        pressCanvas_ = data.canvasPosition;
        dragOffered_ = false;
        // Made again: the down's data carries the press just recorded.
        Send(target, [&](PointerHandler& h) { h.OnPointerDown(MakeData(e.screen)); });
        break;
    case Kind::Move:
        if (pressing_)
            Drag(MakeData(e.screen));
        break;
    case Kind::Up: {
        // An up without a press under way does no more than the hover change above.
        if (!pressing_)
            break;
        pressing_ = false;
        GameObject* was = pressed_.Get();
        Send(was, [&](PointerHandler& h) { h.OnPointerUp(data); });
        if (dragging_) {
            EndDrag(data);
        } else if (was && was == target) {
            // The up handlers may have destroyed it; Send then skips it.
            Send(was, [&](PointerHandler& h) { h.OnPointerClick(data); });
        }
        // Kept until here so that pressed() still names the object while the up, end-drag and
        // click handlers run.
        pressed_.Reset();
        break;
    }
    default:
        break;
    }
}

void EventSystem::Deliver() {
    const int frame = Time::frameCount();
    const bool firstThisFrame = deliveredFrame_ != frame;
    // Stored before any handler runs, so a Deliver called from inside one counts as the second of
    // this frame and keeps the key flags.
    deliveredFrame_ = frame;
    if (firstThisFrame) {
        keyDown_.fill(false);
        keyUp_.fill(false);
        anyKeyThisFrame_ = false;
    }
    // Events fed by handlers wait for the next frame.
    const std::vector<Event> events = std::exchange(queue_, {});
    for (const Event& e : events)
        Dispatch(e);
    // A press delivered in frame 10 gets its first held in frame 11, as 10 < 10 fails. The data
    // uses the last pointer position, since a still pointer feeds no events.
    if (firstThisFrame && pressing_ && pressFrame_ < frame)
        if (GameObject* p = pressed_.Get()) {
            const PointerEventData data = MakeData(pointer_);
            Send(p, [&](PointerHandler& h) { h.OnPointerHeld(data); });
        }
}

}  // namespace engine
