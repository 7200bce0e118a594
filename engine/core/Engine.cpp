#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/core/RealClock.h"

namespace engine {

Engine::Engine(EngineDef def)
    : previous_(current_),
      def_(std::move(def)),
      clock_(def_.clock ? std::move(def_.clock) : std::make_unique<RealClock>()) {
    current_ = this;
}

Engine::~Engine() {
    assert(current_ == this && "an engine goes on the thread that made it, after the engines made after it");
    Shutdown();
    current_ = previous_;
}

void Engine::NoEngine(const char* who) {
    std::fprintf(stderr, "%s: no engine runs on this thread (make an engine::Engine or a HeadlessRunner first)\n",
                 who);
    std::abort();
}

std::size_t Engine::NewServiceSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Engine::SetInput(std::unique_ptr<InputSource> input) {
    headlessInput_ = input == nullptr;
    input_ = input ? std::move(input) : std::make_unique<InputSource>();
}

void Engine::SetRenderer(std::unique_ptr<Renderer> renderer) {
    hasRenderer_ = renderer != nullptr;
    renderer_ = renderer ? std::move(renderer) : std::make_unique<Renderer>();
    renderer_->Attached(*this);
}

void Engine::RunFrame() {
    clock_->BeginFrame();
    RunBegunFrame();
}

bool Engine::RunFrameUnlessIdle() {
    clock_->BeginFrame();
    if (BegunFrameIdle())
        return true;
    RunBegunFrame();
    return false;
}

bool Engine::BegunFrameIdle() const {
    // The likely answers first: most frames have a routine due, or a component busy since the
    // last frame (an animation plays on, the board polls on).
    const auto busy = [](const Component* c) {
        return c->started_ && c->live_ && !c->gameObject().IsDestroying() && !c->UpdateIdle();
    };
    if (hasRenderer_ || !headlessInput_ || anyPosted_ || !pendingDestroy_.empty() || scenes_.pending_ ||
        routines_.NeedsFrame(*clock_) || (busyHint_ < updaters_.size() && busy(updaters_[busyHint_])))
        return false;
    for (std::size_t i = 0; i < updaters_.size(); ++i)
        if (busy(updaters_[i])) {
            busyHint_ = i;
            return false;
        }
    for (const auto& phase : hooks_)
        for (const auto& h : phase)
            if (!h->removed && (!h->idle || !h->idle()))
                return false;
    for (const Component* c : startQueue_)
        if (c->live_ && !c->gameObject().IsDestroying())
            return false;
    return true;
}

void Engine::RunBegunFrame() {
    ++framesRun_;
    RunPosted();
    input_->Poll();
    RunHooks(FramePhase::Events);
    UpdateComponents();
    RunHooks(FramePhase::LateUpdate);
    routines_.ResumeAll(*clock_);
    RunHooks(FramePhase::AfterRoutines);
    DestroyPending();
    // Objects the new scene's builder destroys go at once, not after a frame of theirs.
    const bool loaded = scenes_.TakePendingLoad(*this);
    if (loaded)
        DestroyPending();
    RunHooks(FramePhase::EndOfFrame);
    // A scene built this frame has not started: its windows and templates still stand as built.
    // The screen keeps the last picture until the scene's first update; only the very first
    // picture, the entry scene as it is built, goes out at once.
    lastFrameRendered_ = !loaded || !anyFrameRendered_;
    if (lastFrameRendered_) {
        renderer_->Render(*this);
        anyFrameRendered_ = true;
    }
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
    updaters_.clear();
    startQueue_.clear();
    roots_.clear();
}

Engine::HookId Engine::AddFrameHook(FramePhase phase, Task hook, IdleTest idle) {
    hooks_[static_cast<std::size_t>(phase)].push_back(
        std::make_unique<Hook>(Hook{nextHookId_, std::move(hook), std::move(idle)}));
    return nextHookId_++;
}

void Engine::RemoveFrameHook(HookId id) {
    for (auto& phase : hooks_)
        for (const auto& h : phase)
            if (h->id == id) {
                h->removed = true;
                hooksRemoved_ = true;
            }
    if (runningHooks_ == 0)
        EraseRemovedHooks();
}

void Engine::EraseRemovedHooks() {
    if (!std::exchange(hooksRemoved_, false))
        return;
    for (auto& phase : hooks_)
        std::erase_if(phase, [](const auto& h) { return h->removed; });
}

void Engine::RunHooks(FramePhase phase) {
    // By index: a hook may add hooks as it runs (they run in this pass) or remove them (they go
    // once no hook runs).
    auto& list = hooks_[static_cast<std::size_t>(phase)];
    ++runningHooks_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (Hook& h = *list[i]; !h.removed)
            h.run();
    if (--runningHooks_ == 0)
        EraseRemovedHooks();
}

void Engine::PostToMainThread(Task task) {
    std::lock_guard lock(postedLock_);
    posted_.push_back(std::move(task));
    anyPosted_ = true;
}

void Engine::RunPosted() {
    // Most frames have none; a task posted just after this look runs in the next frame, as one
    // posted just after the swap below would.
    if (!anyPosted_)
        return;
    std::vector<Task> tasks;
    {
        std::lock_guard lock(postedLock_);
        tasks.swap(posted_);
        anyPosted_ = false;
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

std::size_t Engine::StartQueueAfter(std::uint64_t serial) const {
    const auto at = std::upper_bound(startQueue_.begin(), startQueue_.end(), serial,
                                     [](std::uint64_t s, const Component* q) { return s < q->serial_; });
    return static_cast<std::size_t>(at - startQueue_.begin());
}

void Engine::QueueStart(Component& c) {
    c.startQueued_ = true;
    startQueue_.insert(startQueue_.begin() + static_cast<std::ptrdiff_t>(StartQueueAfter(c.serial_)), &c);
}

void Engine::StartComponents(int frame) {
    // In creation order, as if every component were walked: a Start may enqueue components
    // created before the one it belongs to (they wait for the next frame) or after it (they start
    // in this walk), so the walk goes on after the last serial started.
    std::uint64_t last = 0;
    for (std::size_t i = 0; i < startQueue_.size();) {
        Component* c = startQueue_[i];
        if (c->serial_ <= last || c->started_ || !c->live_ || c->createdFrame_ >= frame ||
            c->gameObject().IsDestroying()) {
            ++i;
            continue;
        }
        last = c->serial_;
        c->started_ = true;
        c->Start();
        i = StartQueueAfter(last);
    }
    // The started leave; so do those no longer enabled and active, queued again when they are.
    std::erase_if(startQueue_, [](Component* c) {
        const bool leaves = c->started_ || !c->live_;
        if (leaves)
            c->startQueued_ = false;
        return leaves;
    });
}

void Engine::UpdateComponents() {
    // The Update walk stops at today's count: components added meanwhile wait for the next frame.
    const int frame = clock_->frameCount();
    const std::size_t count = updaters_.size();
    StartComponents(frame);
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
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
        // The lists are in creation order and what goes is mostly new (effects, windows): they are
        // searched from the oldest component of the trees freed below. A doomed one older than that
        // (destroyed by an OnDestroy above) goes in the next round, with its own tree.
        std::uint64_t oldest = nextSerial_;
        for (GameObject* top : tops)
            top->ForEachInTree([&oldest](GameObject& g) {
                for (const auto& c : g.components_)
                    oldest = std::min(oldest, c->serial_);
            });
        const auto doomed = [](const Component* c) { return c->gameObject().IsDestroying(); };
        const auto eraseFromOldest = [&](std::vector<Component*>& list) {
            const auto from = std::lower_bound(list.begin(), list.end(), oldest,
                                               [](const Component* c, std::uint64_t s) { return c->serial_ < s; });
            list.erase(std::remove_if(from, list.end(), doomed), list.end());
        };
        eraseFromOldest(components_);
        eraseFromOldest(updaters_);
        eraseFromOldest(startQueue_);
        for (GameObject* top : tops)
            top->DetachFromParent().reset();
    }
}

}  // namespace engine
