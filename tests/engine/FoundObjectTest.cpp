// A component found once and kept: the same answer while a search would still find it, the next
// one's as soon as it would not.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/FoundObject.h"

using engine::GameObject;

namespace {

class Target : public engine::Component {};

}  // namespace

TEST_F(EngineTest, AFoundObjectIsKeptUntilASearchWouldPassItBy) {
    engine::FoundObject<Target> active;
    engine::FoundObject<Target> any(true);
    EXPECT_EQ(active.Get(), nullptr);
    Target* first = GameObject::Create("first")->AddComponent<Target>();
    Target* second = GameObject::Create("second")->AddComponent<Target>();
    EXPECT_EQ(active.Get(), first) << "none found before: searched again";
    EXPECT_EQ(any.Get(), first);

    first->gameObject().SetActive(false);
    EXPECT_EQ(active.Get(), second);
    EXPECT_EQ(any.Get(), first) << "hidden counts when inactive ones do";
    first->gameObject().SetActive(true);
    EXPECT_EQ(active.Get(), second) << "kept while it can be found, though an earlier one is back";

    second->gameObject().Destroy();
    EXPECT_EQ(active.Get(), first) << "one being destroyed is passed by at once";
    first->gameObject().Destroy();
    EXPECT_EQ(any.Get(), nullptr);
    runner.StepFrame();
    Target* third = GameObject::Create("third")->AddComponent<Target>();
    EXPECT_EQ(active.Get(), third) << "the freed one is not asked for";
    EXPECT_EQ(any.Get(), third);
}
