// A headless engine with a camera at the origin (720 x 1280, size 5: 128 px per world unit) and
// helpers that build pointer targets and write every pointer event they receive to a shared log.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/Camera.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerHandler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

class PointerLog : public engine::Component, public engine::PointerHandler {
public:
    PointerLog(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}

    void OnPointerDown(const engine::PointerEventData&) override { Write("down"); }
    void OnPointerUp(const engine::PointerEventData&) override { Write("up"); }
    void OnPointerEnter(const engine::PointerEventData&) override { Write("enter"); }
    void OnPointerExit(const engine::PointerEventData&) override { Write("exit"); }
    void OnPointerClick(const engine::PointerEventData&) override { Write("click"); }
    void OnPointerHeld(const engine::PointerEventData&) override { Write("held"); }

private:
    void Write(const char* what) { log_.push_back(tag_ + "." + what); }

    std::vector<std::string>& log_;
    std::string tag_;
};

class PointerTest : public ::testing::Test {
protected:
    using Log = std::vector<std::string>;

    Log log;  // before the runner, which may still write while it shuts down
    engine::HeadlessRunner runner;
    engine::EventSystem& events = *engine::EventSystem::Current();

    PointerTest() { engine::GameObject::Create("camera")->AddComponent<engine::Camera>(); }

    Log Take() { return std::exchange(log, {}); }

    // A world object of 1 x 1 units at (x, y, z) that logs its pointer events under `tag`.
    engine::GameObject* WorldTarget(const std::string& tag, float x, float y, float z = 0) {
        engine::GameObject* g = engine::GameObject::Create(tag);
        g->transform().SetLocalPosition({x, y, z});
        g->AddComponent<engine::BoxCollider2D>();
        g->AddComponent<PointerLog>(log, tag);
        return g;
    }

    engine::GameObject* NewCanvas(int sortingOrder = 0) {
        engine::GameObject* g = engine::GameObject::Create("canvas");
        g->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        return g;
    }

    // An image of w x h canvas units at canvas (x, y); it logs under `tag` unless the tag is empty.
    engine::GameObject* UiTarget(engine::GameObject* canvas, const std::string& tag, float x, float y, float w = 100,
                                 float h = 100) {
        engine::GameObject* g = engine::GameObject::Create(tag.empty() ? "image" : tag, canvas);
        g->transform().SetLocalPosition({x, y, 0});
        g->AddComponent<engine::Image>()->size = {w, h};
        if (!tag.empty())
            g->AddComponent<PointerLog>(log, tag);
        return g;
    }

    static engine::Vector2 At(float worldX, float worldY) {
        return engine::EventSystem::WorldToScreen({worldX, worldY, 0});
    }
    // Canvas units are screen pixels from the centre at 720 x 1280.
    static engine::Vector2 AtCanvas(float x, float y) { return {360 + x, 640 + y}; }
};
