// A template (prefab): a named recipe that builds an object tree, copied with Instantiate.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

class Template {
public:
    // Fills the root, which already carries the template's name, with components and children.
    using Recipe = std::function<void(GameObject& root)>;

    Template(std::string name, Recipe recipe) : name_(std::move(name)), recipe_(std::move(recipe)) {}

    const std::string& name() const { return name_; }
    void Build(GameObject& root) const {
        if (recipe_)
            recipe_(root);
    }

private:
    std::string name_;
    Recipe recipe_;
};

// A copy under parent (a root when null) at its recipe's local position; its components wake
// together once the recipe has returned.
GameObject* Instantiate(const Template& original, GameObject* parent = nullptr);
// The same, placed at a world position.
GameObject* Instantiate(const Template& original, Vector3 position, GameObject* parent = nullptr);

}  // namespace engine
