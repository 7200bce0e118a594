/*
 * Keeps the tree of scene objects and the flags that follow from it. Each object is owned by its
 * parent's child list, or by the engine's root list when it has no parent. Whether an object is
 * active or being destroyed is cached on it and passed down the tree when a flag or a parent
 * changes, so readers need no walk upwards. Destroy only marks and queues; freeing is left to the
 * engine. Messages and name searches skip what is inactive or doomed.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Engine* engine = Engine::Current();
    assert(engine && "GameObject::Create needs a running engine");
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* created = object.get();
    created->parent_ = parent;
    created->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    // Created under a doomed parent, the object is doomed too and goes with that parent, without
    // an entry of its own in pendingDestroy_.
    created->destroying_ = parent && parent->destroying_;
    (parent ? parent->children_ : engine->roots_).push_back(std::move(object));
    return created;
}

// Members go in reverse order of declaration, so the components are freed before the children.
GameObject::~GameObject() = default;

// Takes ownership and enters the component in the engine's lists. Serials rise by one per
// component, so appending keeps those lists in creation order.
Component* GameObject::Attach(std::unique_ptr<Component> component, bool ownUpdate) {
    Engine& engine = *Engine::Current();
    Component* added = component.get();
    added->gameObject_ = this;
    added->createdFrame_ = engine.clock().frameCount();
    added->serial_ = engine.nextSerial_++;
    components_.push_back(std::move(component));
    engine.components_.push_back(added);
    if (ownUpdate)
        engine.updaters_.push_back(added);
    // Last, because waking may run code that expects the owner, serial and lists to be in place.
    // On an inactive object this waits for RefreshActive.
    if (activeInHierarchy_)
        added->Activate();
    return added;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    // Under an inactive parent only this flag changes: RefreshActive finds the combined state as
    // before and stops.
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_)
        return;
    // Set before the hooks run, so that they see the new state and a nested call compares against
    // it.
    activeInHierarchy_ = now;
    // A hook may flip the state back; the nested refresh has then settled everything below.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
        if (now)
            components_[i]->Activate();
        else
            components_[i]->Deactivate();
    }
    // An unchanged child returns at once, so a branch switched off by its own flag is not walked.
    for (std::size_t i = 0; i < children_.size() && activeInHierarchy_ == now; ++i)
        children_[i]->RefreshActive();
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
    return parent_ ? parent_->children_ : Engine::Current()->roots_;
}

// Hands ownership to the caller. It finds the list through parent_, so it must run before parent_
// changes.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto& siblings = Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    return self;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_)
        return;
    // Walks up from the new parent; meeting this object there would make a cycle that owns itself.
    for (const GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Debug::LogError("SetParent: \"" + name_ + "\" cannot go under itself");
            return;
        }
    }
    // Read while the old parent still applies; after the move these would give different values.
    const Vector3 position = transform_.position();
    const float rotation = transform_.rotation();
    const Vector3 scale = transform_.lossyScale();

    std::unique_ptr<GameObject> self = DetachFromParent();
    parent_ = parent;
    Siblings().push_back(std::move(self));

    if (worldPositionStays) {
        const Transform* p = transform_.parent();
        const Vector3 ps = p ? p->lossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 becomes 3 locally; a parent scale of 0
        // gives 0 instead of a division by zero.
        auto unscale = [](float v, float s) { return s == 0 ? 0 : v / s; };
        transform_.SetLocalScale({unscale(scale.x, ps.x), unscale(scale.y, ps.y), unscale(scale.z, ps.z)});
        transform_.SetLocalRotation(rotation - (p ? p->rotation() : 0));
        transform_.SetPosition(position);
    }
    // Before RefreshActive, whose hooks may ask whether the object is being destroyed.
    RefreshDestroying();
    RefreshActive();
}

void GameObject::RefreshDestroying() {
    // Out of a doomed tree, an object is spared; into one, it goes with it.
    const bool now = destroyRequested_ || (parent_ && parent_->destroying_);
    // An unchanged flag means the subtree already agrees with it, so the walk can stop here.
    if (now == destroying_)
        return;
    destroying_ = now;
    for (const auto& child : children_)
        child->RefreshDestroying();
}

GameObject* GameObject::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[index].get() : nullptr;
}

int GameObject::siblingIndex() const {
    const auto& siblings = Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
    return static_cast<int>(it - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    // Only the objects between the two places shift. With A B C D, moving A to 2 gives B C A D;
    // moving D to 1 gives A D B C.
    if (from < to)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    else
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const std::vector<std::unique_ptr<GameObject>>* level = &children_;
    // For "a/b" the first pass finds child "a" and the second looks for "b" below it. The first
    // child of a matching name is followed, without going back to a later namesake.
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        auto it = std::find_if(level->begin(), level->end(), [step](const auto& c) { return c->name_ == step; });
        if (it == level->end())
            return nullptr;
        if (slash == std::string_view::npos)
            return it->get();
        path.remove_prefix(slash + 1);
        level = &(*it)->children_;
    }
}

void GameObject::Destroy() {
    if (IsDestroying())
        return;
    destroyRequested_ = true;
    ForEachInTree([](GameObject& g) { g.destroying_ = true; });
    Engine::Current()->pendingDestroy_.emplace_back(this);
}

void GameObject::CollectReceivers(std::string_view message, bool withChildren, std::vector<Component*>& out) const {
    // An inactive or doomed object ends the walk for its whole branch.
    if (!activeInHierarchy_ || IsDestroying())
        return;
    for (const auto& c : components_)
        if (c->Handles(message))
            out.push_back(c.get());
    if (withChildren)
        for (const auto& child : children_)
            child->CollectReceivers(message, true, out);
}

// Receivers are gathered before any handler runs, so handlers may change the tree freely.
void GameObject::SendMessage(std::string_view message, const MessageArg& arg) {
    std::vector<Component*> receivers;
    CollectReceivers(message, false, receivers);
    for (Component* c : receivers)
        c->Receive(message, arg);
}

void GameObject::BroadcastMessage(std::string_view message, const MessageArg& arg) {
    std::vector<Component*> receivers;
    CollectReceivers(message, true, receivers);
    for (Component* c : receivers)
        c->Receive(message, arg);
}

GameObject* GameObject::Find(std::string_view name) {
    const Engine* engine = Engine::Current();
    if (!engine)
        return nullptr;
    GameObject* found = nullptr;
    for (const auto& root : engine->Roots()) {
        if (!root->activeInHierarchy_ || root->IsDestroying())
            continue;
        root->ForEachInTree([&](GameObject& g) {
            // The walk cannot be cut short, so the test on found keeps the first match, parents
            // before children.
            if (!found && g.name_ == name && g.activeInHierarchy_ && !g.IsDestroying())
                found = &g;
        });
        if (found)
            break;
    }
    return found;
}

// True tells that the object was found, not that a component handled the message.
bool SendMessageToObject(std::string_view objectName, std::string_view message, std::string_view text) {
    GameObject* target = GameObject::Find(objectName);
    if (!target) {
        Debug::LogWarning("SendMessage " + std::string(message) + ": object \"" + std::string(objectName) +
                          "\" not found");
        return false;
    }
    target->SendMessage(message, MessageArg(std::string(text)));
    return true;
}

}  // namespace engine
