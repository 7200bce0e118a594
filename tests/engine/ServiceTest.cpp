#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"

namespace {

struct Counter {
    int value = 0;
};

// A service that takes its engine and asks for another while it is being made.
struct Hooked {
    explicit Hooked(engine::Engine& e) : engine(&e), counter(&e.Service<Counter>()) {}
    engine::Engine* engine;
    Counter* counter;
};

}  // namespace

TEST(ServiceTest, OnePerEngineMadeOnFirstUse) {
    {
        engine::HeadlessRunner runner;
        Counter& c = runner.engine().Service<Counter>();
        c.value = 7;
        EXPECT_EQ(&runner.engine().Service<Counter>(), &c);
        Hooked& h = runner.engine().Service<Hooked>();
        EXPECT_EQ(h.engine, &runner.engine());
        EXPECT_EQ(h.counter, &c);
    }
    engine::HeadlessRunner runner;
    EXPECT_EQ(runner.engine().Service<Counter>().value, 0) << "a new engine, a new service";
}
