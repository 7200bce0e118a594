// The engine: owns the clock, the backends, the scene objects and the frame loop.
//
// One frame, in order:
//   1. the clock advances; tasks posted from other threads run;
//   2. the input source is polled, then the Events hooks run (the event system raycasts and delivers);
//   3. Start of components new since the last frame, then Update of every live component that has
//      an Update of its own, in creation order (animators and audio sources among them); then the
//      LateUpdate hooks;
//   4. routines whose waits are over resume, in start order; then the AfterRoutines hooks;
//   5. destroyed objects go; a requested scene load is taken; then the EndOfFrame hooks;
//   6. the renderer draws.
// Objects and components created during a frame join the walk safely: they start on the next one.
// Nothing is freed before step 5.
//
// A frame with nothing to do can be passed over: its clock moves on exactly as if it had run, and
// nothing else happens, with the same results as running it (RunFrameUnlessIdle). A frame has
// nothing to do when, its clock begun, all of these hold:
//   - the renderer and the input source are the headless ones and no task is posted;
//   - every frame hook was added with an idle test, and each holds (a hook without one needs
//     every frame);
//   - no enabled and active component awaits its Start, and no object its destruction, and no
//     scene load is asked for;
//   - every live component with an Update of its own tells that Update would change nothing
//     (Component::UpdateIdle; one that does not tell needs every frame);
//   - every routine waits for game or unscaled time and none of those waits is over; a NextFrame
//     or a WaitUntil needs every frame.
// Nothing in such a frame could read the clock, so the frames that follow are the same as in a
// run that steps each one: the same clock, the same counts, the same state.
//
// An engine is the whole world of one game: it is made from an EngineDef (data folder, profile
// folders, preference store, calendar, master seed, screen size, log sink, shared sprite sizes) and
// keeps every piece of engine state itself, in its services. The static facades (PlayerPrefs,
// Resources, Screen, Random, Debug, …) act on the engine current on the calling thread, so one
// thread runs one engine and several threads run several, independently.
//
// Backends plug in from outside the core, without changing it:
//
//   engine::Engine engine(engine::EngineDef{});                  // the real clock unless def.clock
//   engine.SetInput(std::make_unique<SdlInput>(window));         // Poll() pumps SDL events
//   engine.SetRenderer(std::make_unique<SdlRenderer>(window));   // Render() walks Roots()
//   engine.AddFrameHook(engine::FramePhase::Events, [&] { backend.Pump(); });  // any per-frame step
//   engine::SceneManager::AddScene(0, "Entry", BuildEntryScene);
//   engine::SceneManager::LoadScene(0);
//   engine.Run();                                                // until RequestQuit()
//
// The event system (engine/input) hooks itself into the Events phase when first asked for; the
// input source feeds it from Poll().
//
// Tests and tools use HeadlessRunner instead, which keeps the null backends and a virtual clock.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/EngineDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSource.h"
#include "engine/core/Renderer.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WeakRef.h"

namespace engine {

enum class FramePhase : int {
    Events = 0,         // after the input source was polled
    LateUpdate = 1,     // after every Update
    AfterRoutines = 2,  // after routines were resumed
    EndOfFrame = 3,     // after destroys and the scene load, before drawing
};

class Engine {
public:
    using Task = std::function<void()>;
    using HookId = std::uint64_t;
    // Of a frame hook: true while the hook would do nothing in a frame with nothing else to do.
    using IdleTest = std::function<bool()>;

    // It becomes the calling thread's Current() until it is destroyed, on the same thread. An
    // engine made while another is current on that thread (a test's own inside its test program's)
    // stands in for it until it goes; engines on one thread go in the reverse order of their making.
    explicit Engine(EngineDef def);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the calling thread; null on a thread that runs none.
    static Engine* Current() { return current_; }
    // The current engine, for the facades: asking on a thread without one is a programmer's error.
    static Engine& Required(const char* who) {
        if (Engine* e = current_) [[likely]]
            return *e;
        NoEngine(who);
    }

    // What the engine was made from; the facades' setters change it as the run goes on (the clock
    // and the store are taken out when the engine starts using them).
    EngineDef& def() { return def_; }
    const EngineDef& def() const { return def_; }

    void RunFrame();
    // The next frame, run, or only begun on the clock when it has nothing to do (see above). True
    // when it was passed over.
    bool RunFrameUnlessIdle();
    // Frames run since the engine was made, those passed over left out.
    std::int64_t FramesRun() const { return framesRun_; }
    // Runs frames until RequestQuit.
    void Run();
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Ends the run: OnApplicationQuit on every component, then every object is destroyed (OnDisable,
    // OnDestroy). Runs once; the destructor calls it.
    void Shutdown();
    bool Quitting() const { return quitting_; }

    Clock& clock() { return *clock_; }
    const Clock& clock() const { return *clock_; }
    InputSource& input() { return *input_; }
    void SetInput(std::unique_ptr<InputSource> input);
    Renderer& renderer() { return *renderer_; }
    void SetRenderer(std::unique_ptr<Renderer> renderer);
    // A renderer other than the headless one is set (null puts that back). Work that only feeds
    // the pictures is left out without one, so a renderer that wants it is set before the scenes
    // it draws are built.
    bool HasRenderer() const { return hasRenderer_; }
    // The last frame was drawn: false for the frame in which a scene was built (but the first).
    bool LastFrameRendered() const { return lastFrameRendered_; }

    // The engine's own per-run state (event system, mixer, cameras…): one T per engine, made on
    // first use (from the engine when T takes one) and freed with the engine after Shutdown.
    template <class T>
    T& Service();

    // A hook without an idle test needs every frame: no frame is passed over while it is there.
    HookId AddFrameHook(FramePhase phase, Task hook, IdleTest idle = {});
    void RemoveFrameHook(HookId id);
    // Runs the task on the main thread at the start of the next frame. Safe from any thread.
    void PostToMainThread(Task task);

    // The root objects of every loaded scene, in sibling order.
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // Every component not yet destroyed, in creation order.
    const std::vector<Component*>& Components() const { return components_; }

    // Between the outermost BeginBuild and its EndBuild, added components wait to wake until
    // EndBuild, so that a whole tree and its settings are in place first. Templates and scene
    // builders run inside one.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool Building() const { return buildDepth_ > 0; }

private:
    friend class Component;
    friend class GameObject;
    friend class SceneManager;

    static constexpr int kPhaseCount = 4;
    struct Hook {
        HookId id;
        Task run;
        IdleTest idle;         // empty: needs every frame
        bool removed = false;  // kept until no hook runs: it may be the one running
    };

    // The rest of a frame once its clock has begun.
    void RunBegunFrame();
    bool BegunFrameIdle() const;
    void RunPosted();
    void RunHooks(FramePhase phase);
    void EraseRemovedHooks();
    void QueueStart(Component& c);
    // The first place in startQueue_ after the serial.
    std::size_t StartQueueAfter(std::uint64_t serial) const;
    void StartComponents(int frame);
    void UpdateComponents();
    void DestroyPending();

    [[noreturn]] static void NoEngine(const char* who);

    static inline thread_local Engine* current_ = nullptr;

    Engine* previous_;  // Current() before this one
    EngineDef def_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<InputSource> input_ = std::make_unique<InputSource>();
    std::unique_ptr<Renderer> renderer_ = std::make_unique<Renderer>();
    SceneManager scenes_;
    RoutineScheduler routines_;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;            // owned by their objects
    std::vector<Component*> updaters_;              // those with an Update of their own, in creation order
    mutable std::size_t busyHint_ = 0;              // where the last busy one of updaters_ was
    std::vector<Component*> startQueue_;            // enabled and active, not yet started, in creation order
    std::uint64_t nextSerial_ = 1;                  // of the next component added
    std::vector<WeakRef<GameObject>> pendingDestroy_;  // Destroy called this frame
    std::vector<Component*> pendingWake_;           // to wake when the current build ends
    int buildDepth_ = 0;

    // Per phase, in the order added; a hook lives on the heap, so that adding one while others run
    // moves none of them.
    std::array<std::vector<std::unique_ptr<Hook>>, kPhaseCount> hooks_;
    int runningHooks_ = 0;      // RunHooks calls on the stack
    bool hooksRemoved_ = false;  // some are marked removed
    HookId nextHookId_ = 1;

    std::mutex postedLock_;
    std::vector<Task> posted_;  // guarded by postedLock_
    std::atomic<bool> anyPosted_ = false;  // !posted_.empty(), readable without the lock
    bool headlessInput_ = true;  // the input source is the base one, which polls nothing

    std::int64_t framesRun_ = 0;
    bool hasRenderer_ = false;
    bool lastFrameRendered_ = false;
    bool anyFrameRendered_ = false;
    bool quitRequested_ = false;
    bool quitting_ = false;

    // A number per service type, the same in every engine and given before main runs (no engine
    // runs then): services are asked for many times a frame, so they are found by index.
    static std::size_t NewServiceSlot();
    template <class T>
    static inline const std::size_t serviceSlot_ = NewServiceSlot();

    // Apart, so that the lookup stays small enough to inline.
    template <class T>
    [[gnu::noinline]] T& MakeService(std::size_t slot);

    std::vector<void*> serviceBySlot_;  // into services_; null for a type not made here
    // Last, so services go first and everything above still exists while they do. In the order made.
    std::vector<std::shared_ptr<void>> services_;
};

template <class T>
T& Engine::Service() {
    const std::size_t slot = serviceSlot_<T>;
    if (slot < serviceBySlot_.size() && serviceBySlot_[slot]) [[likely]]
        return *static_cast<T*>(serviceBySlot_[slot]);
    return MakeService<T>(slot);
}

template <class T>
T& Engine::MakeService(std::size_t slot) {
    // Made before it is listed: a constructor may ask for other services.
    std::shared_ptr<T> made;
    if constexpr (std::is_constructible_v<T, Engine&>)
        made = std::make_shared<T>(*this);
    else
        made = std::make_shared<T>();
    T& ref = *made;
    services_.push_back(std::move(made));
    if (slot >= serviceBySlot_.size())
        serviceBySlot_.resize(slot + 1, nullptr);
    serviceBySlot_[slot] = &ref;
    return ref;
}

// What the searches below find: components on objects not being destroyed, and active unless
// inactive ones count.
inline bool Findable(const Component& c, bool includeInactive) {
    return (includeInactive || c.gameObject().activeInHierarchy()) && !c.gameObject().IsDestroying();
}

// Components of type T on active objects of the loaded scenes (inactive ones too when asked), in
// creation order; objects being destroyed are left out.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    if (const Engine* e = Engine::Current())
        for (Component* c : e->Components())
            if (T* t = ComponentCast<T>(c))
                if (Findable(*c, includeInactive))
                    found.push_back(t);
    return found;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    if (const Engine* e = Engine::Current())
        for (Component* c : e->Components())
            if (T* t = ComponentCast<T>(c))
                if (Findable(*c, includeInactive))
                    return t;
    return nullptr;
}

}  // namespace engine
