/*
 * Both forms of Instantiate go through Build, which needs a current engine and does all its work
 * between BeginBuild and EndBuild.
 */
#include "engine/core/Template.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

GameObject* Build(const Template& original, GameObject* parent, std::optional<Vector3> position) {
    Engine& engine = *Engine::Current();
    engine.BeginBuild();
    GameObject* root = GameObject::Create(original.name(), parent);
    original.Build(*root);
    // Set after the recipe, so that it wins over a position the recipe gave the root.
    if (position)
        root->transform().SetPosition(*position);
    engine.EndBuild();
    return root;
}

}  // namespace

GameObject* Instantiate(const Template& original, GameObject* parent) { return Build(original, parent, {}); }

GameObject* Instantiate(const Template& original, Vector3 position, GameObject* parent) {
    return Build(original, parent, position);
}

}  // namespace engine
