// The scenes of the game: builders registered by index, loaded one at a time at the end of a frame.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Engine;
class GameObject;

// The static calls act on the running engine.
class SceneManager {
public:
    // Builds the scene's objects; components added here wake when it returns.
    using Builder = std::function<void()>;

    static void AddScene(int index, std::string name, Builder build);
    // Taken at the end of the current frame (or of the next one, between frames): every root object
    // not marked to survive is destroyed with its routines, then the scene's builder runs. The last
    // request of a frame wins; an index without a builder is refused with an error line.
    static void LoadScene(int index);
    static Scene ActiveScene();
    // The root objects of the active scene: those not marked to survive loads, in creation order.
    static std::vector<GameObject*> GetRootGameObjects();

private:
    friend class Engine;
    struct Entry {
        std::string name;
        Builder build;
    };

    SceneManager() = default;
    // Runs a requested load; true if there was one.
    bool TakePendingLoad(Engine& engine);

    std::map<int, Entry> scenes_;
    std::optional<int> pending_;
    Scene active_;
};

}  // namespace engine
