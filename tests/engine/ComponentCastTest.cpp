// A remembered cast answers as dynamic_cast does, for every component type it has seen: bases,
// interfaces that sit away from the Component inside the object, and types that are not the kind.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/ComponentCast.h"

using engine::GameObject;

namespace {

struct Clicked {
    virtual ~Clicked() = default;
    int clicks = 0;
};
struct Held {
    virtual ~Held() = default;
    double seconds = 0;
};

class Plain : public engine::Component {};
class Base : public engine::Component {};
class Derived : public Base {};
// The interfaces come first, so that each one lies at its own distance from the Component.
class Both : public Clicked, public Held, public engine::Component {};
class HeldOnly : public Held, public engine::Component {};

}  // namespace

TEST_F(EngineTest, ARememberedCastAnswersAsDynamicCastForEveryTypeSeen) {
    GameObject* go = GameObject::Create("host");
    const std::vector<engine::Component*> parts = {go->AddComponent<Plain>(), go->AddComponent<Derived>(),
                                                   go->AddComponent<Both>(), go->AddComponent<HeldOnly>(),
                                                   go->AddComponent<Base>()};
    // Twice: the second round is answered from what the first remembered.
    for (int round = 0; round < 2; ++round)
        for (engine::Component* c : parts) {
            SCOPED_TRACE(typeid(*c).name());
            EXPECT_EQ(engine::ComponentCast<Base>(c), dynamic_cast<Base*>(c));
            EXPECT_EQ(engine::ComponentCast<Derived>(c), dynamic_cast<Derived*>(c));
            EXPECT_EQ(engine::ComponentCast<Clicked>(c), dynamic_cast<Clicked*>(c));
            EXPECT_EQ(engine::ComponentCast<Held>(c), dynamic_cast<Held*>(c));
            EXPECT_EQ(engine::ComponentCast<const Held>(c), dynamic_cast<const Held*>(c));
        }
    auto* both = static_cast<Both*>(parts[2]);
    ASSERT_NE(static_cast<void*>(static_cast<Held*>(both)), static_cast<void*>(parts[2]))
        << "the fixture needs an interface away from the Component";
    engine::ComponentCast<Held>(parts[2])->seconds = 0.6;
    EXPECT_EQ(both->seconds, 0.6) << "the interface found is the object's own";
    EXPECT_EQ(engine::ComponentCast<Plain>(nullptr), nullptr);
    // The searches built on it see the same.
    EXPECT_EQ(go->GetComponent<Held>(), static_cast<Held*>(both));
    EXPECT_EQ(go->GetComponents<Base>().size(), 2u);
    EXPECT_EQ(go->GetComponents<Held>().size(), 2u);
}
