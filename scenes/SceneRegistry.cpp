/*
 * Ties each SceneState value, cast to int, to a scene name and the static Build function that
 * makes that scene. Only the functions' addresses are handed to SceneManager; RegisterAll itself
 * builds no scene.
 */
#include "scenes/SceneRegistry.h"

#include "engine/core/SceneManager.h"
#include "game/GameManager.h"
#include "scenes/EntrySceneBuilder.h"
#include "scenes/ResultSceneBuilder.h"
#include "scenes/StageMapSceneBuilder.h"
#include "scenes/StageSceneBuilder.h"

void SceneRegistry::RegisterAll() {
    using engine::SceneManager;
    SceneManager::AddScene(static_cast<int>(SceneState::SS_Entry), "Entry", &EntrySceneBuilder::Build);
    SceneManager::AddScene(static_cast<int>(SceneState::SS_StageMap), "StageMap", &StageMapSceneBuilder::Build);
    SceneManager::AddScene(static_cast<int>(SceneState::SS_GameStage), "GameStage", &StageSceneBuilder::Build);
    SceneManager::AddScene(static_cast<int>(SceneState::SS_Result), "Result", &ResultSceneBuilder::Build);
}
