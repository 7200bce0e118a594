// Pointer and key input for one engine. The backends (SDL, tools, tests) feed events; they are
// queued and delivered, in order, in the Events phase of the next frame.
//
// A pointer event first hits the interface, which engine/ui answers (InterfaceRaycaster): the topmost
// active element with raycastTarget under the pointer (higher canvas order first, then later in
// drawing order), on canvases whose GraphicRaycaster, if they carry one, is enabled. Only when no
// element is there does it hit the world: the active BoxCollider2D under the pointer with the smallest z, the later
// one on a tie. Handlers are every PointerHandler on the object hit or, when it has none, on its
// nearest parent that has one.
//
//   down   press on the target (entering it first if the pointer was not over it)
//   up     to the object pressed, wherever the pointer is; then click when it is over that object
//   enter / exit   as the pointer moves from one target to another
//   held   once per frame, from the frame after the press while it lasts, to the object pressed
//   drag   a press that moves more than kDragThreshold canvas units from where it went down offers
//          OnBeginDrag to the pressed object's handlers, then up its parents, once per press; the
//          first that takes it gets OnDrag per move and OnEndDrag on release, and the release is no
//          click. When a parent takes it, the pressed object gets its up at once (no held after).
//          Nobody takes it: the press goes on as if it had not moved.
//   scroll the wheel, offered from the object under the pointer up its parents until one takes it
//
// Elements under a RectMask2D are hit only inside the rect of the mask's element.
#pragma once
#include <array>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/WeakRef.h"
#include "engine/input/Key.h"
#include "engine/input/PointerHandler.h"

namespace engine {

class Component;
class Engine;
class GameObject;

class EventSystem {
public:
    // The running engine's event system, made on first use; null when no engine runs.
    static EventSystem* Current();

    explicit EventSystem(Engine& engine);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Feeding, screen pixels (origin bottom-left, y up).
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    void KeyDown(Key key);
    void KeyUp(Key key);
    // The wheel at that point, in notches (positive away from the player).
    void Scroll(Vector2 screen, float notches);

    // Canvas units a press moves before it becomes a drag.
    static constexpr float kDragThreshold = 12;

    // Keys pressed / released in this frame's events; held now.
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    bool GetKey(Key key) const;

    // The pointer is over an interface element (as of the last event delivered).
    bool IsPointerOverUI() const { return overUi_; }
    bool IsPointerDown() const { return pressing_; }
    // A handler took the current press as a drag.
    bool IsDragging() const { return pressing_ && dragging_; }
    Vector2 pointerPosition() const { return pointer_; }
    // The object under the pointer (the handlers' object), and the one pressed; null for none.
    GameObject* hovered() const { return hovered_.Get(); }
    GameObject* pressed() const { return pressed_.Get(); }

    // What the pointer would hit at that screen point, and whether it is an interface element.
    struct Hit {
        GameObject* object = nullptr;  // the object hit (before looking for handlers up the tree)
        bool ui = false;
    };
    Hit Raycast(Vector2 screen) const;

    // Through the main camera; for tests and tools that point at world objects.
    static Vector2 WorldToScreen(Vector3 world);

    // Runs every queued event; the engine calls it in the Events phase. A second call in the same
    // frame runs only what was queued since, without another held or a reset of the frame's keys.
    void Deliver();

private:
    enum class Kind : int { Down, Move, Up, KeyDown, KeyUp, Scroll };

    // Nothing queued, no press to hold: a frame without input needs nothing of it.
    bool Idle() const;
    struct Event {
        Kind kind;
        Vector2 screen;
        Key key = Key::Escape;
        float notches = 0;
    };

    void Dispatch(const Event& e);
    void Drag(const PointerEventData& data);
    void OfferDrag(const PointerEventData& data);
    void EndDrag(const PointerEventData& data);
    void OfferScroll(GameObject* hit, const PointerEventData& data, float notches);
    void MoveTo(GameObject* target, const PointerEventData& data);
    PointerEventData MakeData(Vector2 screen) const;

    std::vector<Event> queue_;  // fed since the last delivery, in order
    std::array<bool, static_cast<int>(Key::Count)> keyHeld_{};
    std::array<bool, static_cast<int>(Key::Count)> keyDown_{};  // this frame
    std::array<bool, static_cast<int>(Key::Count)> keyUp_{};    // this frame
    bool anyKeyThisFrame_ = false;                              // some of keyDown_ or keyUp_ is set

    Vector2 pointer_;
    bool overUi_ = false;
    bool pressing_ = false;
    int pressFrame_ = 0;  // held starts on a later frame
    int deliveredFrame_ = -1;  // the frame whose keys and held were done
    WeakRef<GameObject> hovered_;  // handlers' object under the pointer
    WeakRef<GameObject> pressed_;  // handlers' object the press went down on
    Vector2 pressCanvas_;          // where the press went down, canvas units
    bool dragOffered_ = false;     // this press was offered as a drag already
    bool dragging_ = false;        // and dragger_ took it
    WeakRef<Component> dragger_;
};

}  // namespace engine
