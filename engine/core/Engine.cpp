#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/audio/NullAudioBackend.h"

namespace engine {

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)), audio_(std::make_unique<NullAudioBackend>()) {
    assert(clock_ && "an engine needs a clock");
    assert(!current_ && "only one engine may run at a time");
    current_ = this;
}

Engine::~Engine() {
    Shutdown();
    current_ = nullptr;
}

Engine* Engine::Current() { return current_; }

void Engine::SetInput(std::unique_ptr<InputSource> input) {
    input_ = input ? std::move(input) : std::make_unique<InputSource>();
}

void Engine::SetRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<Renderer>();
}

void Engine::SetAudioBackend(std::unique_ptr<AudioBackend> audio) {
    audio_ = audio ? std::move(audio) : std::make_unique<NullAudioBackend>();
}

void Engine::RunFrame() {
    clock_->BeginFrame();
    RunPosted();
    input_->Poll();
    RunHooks(FramePhase::Events);
    UpdateComponents();
    RunHooks(FramePhase::LateUpdate);
    routines_.ResumeAll(*clock_);
    RunHooks(FramePhase::AfterRoutines);
    DestroyPending();
    // Objects the new scene's builder destroys go at once, not after a frame of theirs.
    if (scenes_.TakePendingLoad(*this))
        DestroyPending();
    RunHooks(FramePhase::EndOfFrame);
    renderer_->Render(*this);
}

void Engine::Run() {
    while (!quitRequested_)
        RunFrame();
}

void Engine::Shutdown() {
    if (quitting_)
        return;
    quitting_ = true;
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->awake_ && !components_[i]->gameObject().IsDestroying())
            components_[i]->OnApplicationQuit();
    for (const auto& root : roots_)
        root->Destroy();
    DestroyPending();
    // Whatever the OnDestroy hooks created goes without hooks of its own.
    routines_.Clear();
    components_.clear();
    roots_.clear();
}

Engine::HookId Engine::AddFrameHook(FramePhase phase, Task hook) {
    hooks_.push_back(Hook{nextHookId_, phase, std::move(hook)});
    return nextHookId_++;
}

void Engine::RemoveFrameHook(HookId id) {
    for (Hook& h : hooks_)
        if (h.id == id)
            h.run = nullptr;
}

void Engine::RunHooks(FramePhase phase) {
    // By index, with a copy of each task: a hook may add or remove hooks as it runs.
    for (std::size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].phase == phase && hooks_[i].run) {
            Task run = hooks_[i].run;
            run();
        }
    std::erase_if(hooks_, [](const Hook& h) { return !h.run; });
}

void Engine::PostToMainThread(Task task) {
    std::lock_guard lock(postedLock_);
    posted_.push_back(std::move(task));
}

void Engine::RunPosted() {
    std::vector<Task> tasks;
    {
        std::lock_guard lock(postedLock_);
        tasks.swap(posted_);
    }
    for (Task& t : tasks)
        t();
}

void Engine::EndBuild() {
    assert(buildDepth_ > 0 && "EndBuild without BeginBuild");
    if (--buildDepth_ > 0)
        return;
    // Activate is idempotent, so a component listed twice wakes once; one hidden again meanwhile
    // waits for its next activation.
    for (Component* c : std::exchange(pendingWake_, {}))
        if (c->gameObject().activeInHierarchy())
            c->Activate();
}

void Engine::UpdateComponents() {
    // Both walks stop at today's count: components added meanwhile wait for the next frame.
    const int frame = clock_->frameCount();
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c->started_ && c->live_ && c->createdFrame_ < frame && !c->gameObject().IsDestroying()) {
            c->started_ = true;
            c->Start();
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->live_ && !c->gameObject().IsDestroying())
            c->Update();
    }
}

void Engine::DestroyPending() {
    // OnDestroy may destroy more objects; they go in the next round.
    while (!pendingDestroy_.empty()) {
        // Only the top of each doomed tree is detached; its descendants go with it.
        std::vector<GameObject*> tops;
        for (const WeakRef<GameObject>& ref : std::exchange(pendingDestroy_, {}))
            if (GameObject* g = ref.Get(); g && !(g->parent_ && g->parent_->IsDestroying()))
                tops.push_back(g);

        routines_.EndRoutinesOfDestroyed();
        for (GameObject* top : tops)
            top->ForEachInTree([](GameObject& g) {
                for (std::size_t i = 0; i < g.components_.size(); ++i) {
                    Component& c = *g.components_[i];
                    c.Deactivate();
                    if (c.awake_)
                        c.OnDestroy();
                }
            });
        std::erase_if(components_, [](const Component* c) { return c->gameObject().IsDestroying(); });
        for (GameObject* top : tops)
            top->DetachFromParent().reset();
    }
}

}  // namespace engine
