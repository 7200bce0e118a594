// The game started up to the stage map on the shipped tables, or on a level table of the test's own
// (a row per stage from a few goals), on a memory profile; with ways to revisit the map, find a
// shortcut and tap what the player sees.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WeakRef.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiElement.h"
#include "game/GameManager.h"
#include "game/StageMapCanvas.h"
#include "game/StageShortcut.h"
#include "game/SvShortcutManager.h"
#include "scenes/SceneRegistry.h"
#include "scenes/templates/FadeTemplate.h"
#include "tests/scenes/SceneFixture.h"

class StageMapFixture : public ::testing::Test {
public:
    struct Goals {
        int score = 0;
        int gem = 3;
        int mine = 0;
        int click = 20;
    };

protected:

    // `stages` rows of the level table, each with the goals `goalsOf(stage)` gives; none keeps the
    // shipped table. `development` chooses the build kind the map is made for (none: this build's).
    void StartGame(int stages = 0, Goals (*goalsOf)(int) = nullptr, std::optional<bool> development = std::nullopt) {
        HeadlessGame::TableWriter levels;
        if (stages > 0)
            levels = [stages, goalsOf](const std::filesystem::path& tables) {
                std::ofstream out(tables / "LevelTbl.csv", std::ios::binary | std::ios::trunc);
                out << "Stage,X,Y,YMax,Gem,GemMax,GemPct,Mine,MineMax,MinePct,MineDamage,BadCheck,Click,Score,"
                       "Star1,Star2,Star3,RewardId,DropItemId,StartOpen,RecommendWaitSec\n";
                for (int s = 1; s <= stages; ++s) {
                    const Goals g = goalsOf ? goalsOf(s) : Goals{};
                    out << s << ",5,5,0," << g.gem << ",0,0.2," << g.mine << ",0,0.1,1,1," << g.click << ","
                        << g.score << ",100,200,300,1,1,0,0\n";
                }
            };
        ASSERT_NO_FATAL_FAILURE(
            game_.StartScenes(kSeed, levels, [this, development] {
                engine::Application::SetDevelopmentBuild(development);
                if (prepare_)
                    prepare_();
            }));
        ASSERT_NE(WaitForMap({}), nullptr);
    }

    void TearDown() override { game_.Stop(); }

    // Runs on the game's engine before its entry scene loads (services to use, say).
    std::function<void()> prepare_;

    // A map other than `old` once it has laid out its shortcuts and its fade-in has cleared.
    // `old` is watched, not compared by address: a new map may be built where the old one was.
    StageMapCanvas* WaitForMap(const engine::WeakRef<StageMapCanvas>& old) {
        StageMapCanvas* map = nullptr;
        const bool up = game_.Runner().RunUntil(
            [&] {
                map = engine::FindObjectOfType<StageMapCanvas>();
                return map && map != old.Get() && !map->ShortcutManager()->Shortcuts().empty();
            },
            10);
        if (!up)
            return nullptr;
        game_.Runner().RunFor(FadeTemplate::kLength + 0.05);
        return map->FadeInPanel()->activeSelf() ? nullptr : map;
    }

    static GameManager* Gm() { return GameManager::Instance(); }
    StageMapCanvas* Map() const { return engine::FindObjectOfType<StageMapCanvas>(); }
    SvShortcutManager* Shortcuts() const { return Map()->ShortcutManager(); }

    // The map built again, as after a result (the level and records as they now are).
    StageMapCanvas* Revisit() {
        const engine::WeakRef<StageMapCanvas> old = Map();
        Gm()->ChangeScene(SceneState::SS_StageMap, SceneState::SS_StageMap);
        return WaitForMap(old);
    }

    void SetLevel(int level) { Gm()->Player().SetLevel(level); }
    void AddRecord(int stage, int stars, int score) {
        Gm()->PlayerRecordList().push_back(StageSimpleInfo{stage, static_cast<std::uint8_t>(stars), score});
    }

    // The shortcut labelled with that stage, or null.
    StageShortcut* ShortcutOf(int stage) const {
        for (StageShortcut* sc : Shortcuts()->Shortcuts())
            if (sc->StageNumber() == stage)
                return sc;
        return nullptr;
    }

    engine::GameObject* Find(const char* path) const { return Map()->gameObject().FindChild(path); }

    static engine::Vector2 ScreenOf(const engine::GameObject& go) {
        return engine::Canvas::CanvasToScreenPoint(go.GetComponent<engine::UiElement>()->canvasPosition());
    }

    void Tap(engine::Vector2 at) {
        engine::EventSystem::Current()->PointerDown(at);
        engine::EventSystem::Current()->PointerUp(at);
        game_.Runner().StepFrame();
    }

    engine::HeadlessRunner& Runner() { return game_.Runner(); }

private:
    HeadlessGame game_;
};
