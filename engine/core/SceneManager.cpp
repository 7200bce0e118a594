/*
 * Switches scenes in two steps: LoadScene only records a registered index, and TakePendingLoad
 * later destroys the old roots and runs the new builder. The static functions work on the current
 * engine's manager.
 */
#include "engine/core/SceneManager.h"

#include <cassert>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void SceneManager::AddScene(int index, std::string name, Builder build) {
    Engine* e = Engine::Current();
    assert(e && "scenes are added to a running engine");
    // Adding a scene under an index already in use replaces the earlier one.
    e->scenes_.scenes_[index] = Entry{std::move(name), std::move(build)};
}

void SceneManager::LoadScene(int index) {
    Engine* e = Engine::Current();
    if (!e || !e->scenes_.scenes_.contains(index)) {
        Debug::LogError("LoadScene: no scene with index " + std::to_string(index));
        return;
    }
    // A second request before the load happens replaces the first.
    e->scenes_.pending_ = index;
}

Scene SceneManager::ActiveScene() {
    const Engine* e = Engine::Current();
    return e ? e->scenes_.active_ : Scene{};
}

std::vector<GameObject*> SceneManager::GetRootGameObjects() {
    std::vector<GameObject*> roots;
    if (const Engine* e = Engine::Current())
        for (const auto& root : e->Roots())
            if (!root->survivesLoad() && !root->IsDestroying())
                roots.push_back(root.get());
    return roots;
}

bool SceneManager::TakePendingLoad(Engine& engine) {
    if (!pending_)
        return false;
    // Cleared before the builder runs, so a LoadScene made during the build stays pending for a
    // later call.
    const int index = *std::exchange(pending_, std::nullopt);
    for (const auto& root : engine.Roots())
        if (!root->survivesLoad())
            root->Destroy();
    // The old objects go before active_ changes, so code run by their teardown still sees the old
    // scene as active.
    engine.DestroyPending();

    const Entry& entry = scenes_.at(index);
    active_ = Scene{index, entry.name};
    engine.BeginBuild();
    entry.build();
    engine.EndBuild();
    return true;
}

}  // namespace engine
