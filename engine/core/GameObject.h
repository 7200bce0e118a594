// A scene object: a name, an active flag, a transform, owned children and owned components.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/MessageArg.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject : public Object {
public:
    // A new active object under parent, or a root of the loaded scenes when parent is null.
    // Needs a running engine.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent up to the root.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    // Moves the object under parent (to the roots when null), last among its new siblings; keeps
    // its world position, rotation and scale unless told not to. A parent inside the object itself
    // is refused with an error line.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    // Place among its siblings, which is also drawing order (later draws on top).
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    // The child at a path of names separated by "/", active or not; nullptr if there is none.
    GameObject* FindChild(std::string_view path) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    // Every component of type T on this object, in the order added.
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents up to the root.
    template <class T>
    T* GetComponentInParent() const;
    // Calls visit(T&) for every component of type T on this object, in the order added, without
    // gathering them first; visit must not add components here.
    template <class T, class F>
    void ForEachComponent(F&& visit) const;

    // Destroyed with its children at the end of the frame: routines end, OnDisable and OnDestroy
    // run, then the objects are freed. Until then it still exists but takes no more part in the
    // frame (no Start, Update, routines, messages or searches).
    void Destroy();
    // Destroy was called on it or on one of its parents.
    bool IsDestroying() const { return destroying_; }

    // Survives scene loads (what counts is the mark on the root of its tree).
    void DontDestroyOnLoad() { survivesLoad_ = true; }
    bool survivesLoad() const { return survivesLoad_; }

    // Calls the handler of every component of this object that registered the message; objects
    // that are inactive or being destroyed receive nothing. Main thread only.
    void SendMessage(std::string_view message, const MessageArg& arg = {});
    // The same for this object and every active object below it.
    void BroadcastMessage(std::string_view message, const MessageArg& arg = {});

    // The first active object of the loaded scenes with that name, or nullptr.
    static GameObject* Find(std::string_view name);

    // Every object of the tree, parents before children.
    template <class F>
    void ForEachInTree(F&& visit);

private:
    friend class Engine;

    explicit GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

    // Whether T has an Update of its own. Named through T, the base's empty Update is within reach
    // here (Component's friend) and has the base's type; an override has another type or is out of
    // reach, and either way counts.
    template <class T>
    static constexpr bool OwnUpdate() {
        return !requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
    }

    Component* Attach(std::unique_ptr<Component> component, bool ownUpdate);
    void RefreshActive();
    void RefreshDestroying();
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    std::unique_ptr<GameObject> DetachFromParent();
    void CollectReceivers(std::string_view message, bool withChildren, std::vector<Component*>& out) const;

    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf_ of this object and of every ancestor
    bool destroyRequested_ = false;
    bool destroying_ = false;  // destroyRequested_ of this object or of an ancestor
    bool survivesLoad_ = false;
    GameObject* parent_ = nullptr;  // owns this object; nullptr for roots, which the engine owns
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;  // in the order added
};

// Delivers a named message with a text to the active object of that name, as native code answers;
// false (and a warning line) when there is no such object. Main thread only: other threads post it
// with Engine::PostToMainThread.
bool SendMessageToObject(std::string_view objectName, std::string_view message, std::string_view text);

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* added = component.get();
    Attach(std::move(component), OwnUpdate<T>());
    return added;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (T* t = ComponentCast<T>(c.get()))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (T* t = ComponentCast<T>(c.get()))
            found.push_back(t);
    return found;
}

template <class T, class F>
void GameObject::ForEachComponent(F&& visit) const {
    for (const auto& c : components_)
        if (T* t = ComponentCast<T>(c.get()))
            visit(*t);
}

template <class F>
void GameObject::ForEachInTree(F&& visit) {
    visit(*this);
    // By index: a visitor may add children as it goes.
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->ForEachInTree(visit);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return nullptr;
    if (T* t = GetComponent<T>())
        return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_)
        return found;
    for (const auto& c : components_)
        if (T* t = ComponentCast<T>(c.get()))
            found.push_back(t);
    for (const auto& child : children_) {
        std::vector<T*> below = child->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (T* t = g->GetComponent<T>())
            return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
