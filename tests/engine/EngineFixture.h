// A headless engine per test, and a component that writes each hook it receives to a shared log.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"

class EngineTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // before the runner: the hooks of its shutdown still write here
    engine::HeadlessRunner runner;

    // The log so far, emptied.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

class Probe : public engine::Component {
public:
    explicit Probe(std::vector<std::string>& log, std::string tag = "p") : log_(log), tag_(std::move(tag)) {}

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnApplicationQuit() override { Write("OnApplicationQuit"); }

    void Write(const std::string& hook) { log_.push_back(tag_ + "." + hook); }

private:
    std::vector<std::string>& log_;
    std::string tag_;
};
