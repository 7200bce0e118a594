// The engine: owns the clock, the backends, the scene objects and the frame loop.
//
// One frame, in order:
//   1. the clock advances; tasks posted from other threads run;
//   2. the input source is polled, then the Events hooks run (the event system raycasts and delivers);
//   3. Start of components new since the last frame, then Update of every live component, in
//      creation order (animators and audio sources among them); then the LateUpdate hooks;
//   4. routines whose waits are over resume, in start order; then the AfterRoutines hooks;
//   5. destroyed objects go; a requested scene load is taken; then the EndOfFrame hooks;
//   6. the renderer draws.
// Objects and components created during a frame join the walk safely: they start on the next one.
// Nothing is freed before step 5.
//
// Backends plug in from outside the core, without changing it:
//
//   engine::Engine engine(std::make_unique<engine::RealClock>());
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
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <type_traits>
#include <vector>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputSource.h"
#include "engine/core/Renderer.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WeakRef.h"

namespace engine {

class AudioBackend;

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

    // Only one engine exists at a time; it becomes Current() until it is destroyed.
    explicit Engine(std::unique_ptr<Clock> clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    void RunFrame();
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
    // Plays the sources' sounds; a NullAudioBackend unless another is set (null puts one back).
    AudioBackend& audio() { return *audio_; }
    void SetAudioBackend(std::unique_ptr<AudioBackend> audio);

    // The engine's own per-run state (event system, mixer, cameras…): one T per engine, made on
    // first use (from the engine when T takes one) and freed with the engine after Shutdown.
    template <class T>
    T& Service();

    HookId AddFrameHook(FramePhase phase, Task hook);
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

    struct Hook {
        HookId id;
        FramePhase phase;
        Task run;  // empty once removed
    };

    void RunPosted();
    void RunHooks(FramePhase phase);
    void UpdateComponents();
    void DestroyPending();

    static inline Engine* current_ = nullptr;

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<InputSource> input_ = std::make_unique<InputSource>();
    std::unique_ptr<Renderer> renderer_ = std::make_unique<Renderer>();
    std::unique_ptr<AudioBackend> audio_;  // never null
    SceneManager scenes_;
    RoutineScheduler routines_;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;            // owned by their objects
    std::vector<WeakRef<GameObject>> pendingDestroy_;  // Destroy called this frame
    std::vector<Component*> pendingWake_;           // to wake when the current build ends
    int buildDepth_ = 0;

    std::vector<Hook> hooks_;
    HookId nextHookId_ = 1;

    std::mutex postedLock_;
    std::vector<Task> posted_;  // guarded by postedLock_

    bool quitRequested_ = false;
    bool quitting_ = false;

    // Last, so services go first and everything above still exists while they do.
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
};

template <class T>
T& Engine::Service() {
    for (const auto& [type, service] : services_)
        if (type == std::type_index(typeid(T)))
            return *static_cast<T*>(service.get());
    // Made before it is listed: a constructor may ask for other services.
    std::shared_ptr<T> made;
    if constexpr (std::is_constructible_v<T, Engine&>)
        made = std::make_shared<T>(*this);
    else
        made = std::make_shared<T>();
    T& ref = *made;
    services_.emplace_back(std::type_index(typeid(T)), std::move(made));
    return ref;
}

// Components of type T on active objects of the loaded scenes (inactive ones too when asked), in
// creation order; objects being destroyed are left out.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    if (const Engine* e = Engine::Current())
        for (Component* c : e->Components())
            if (T* t = dynamic_cast<T*>(c))
                if ((includeInactive || c->gameObject().activeInHierarchy()) && !c->gameObject().IsDestroying())
                    found.push_back(t);
    return found;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    const std::vector<T*> found = FindObjectsOfType<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
}

}  // namespace engine
