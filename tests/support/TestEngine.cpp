// Every test of a test program runs on an engine of its own, made before the test and thrown away
// after it, so that nothing a test sets (a preference, a data folder, a seed, a log sink) reaches
// the next one. A test that makes its own engine (a fixture's HeadlessRunner) runs on that one
// while it lives.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/HeadlessRunner.h"

namespace {

class EnginePerTest final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { runner_ = std::make_unique<engine::HeadlessRunner>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { runner_.reset(); }

    std::unique_ptr<engine::HeadlessRunner> runner_;
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EnginePerTest);
    return true;
}();

}  // namespace
