#include "scenes/EntrySceneBuilder.h"

#include "engine/core/GameObject.h"
#include "game/AdsManager.h"
#include "game/GameManager.h"
#include "game/LoadSave.h"
#include "scenes/ResourceHolders.h"
#include "scenes/SceneCamera.h"

void EntrySceneBuilder::Build() {
    SceneCamera::Create();
    // The manager finds its controllers on its own object.
    engine::GameObject* go = engine::GameObject::Create(std::string(GameManager::singletonObjectName));
    go->AddComponent<GameManager>();
    go->AddComponent<LoadSave>();
    go->AddComponent<AdsManager>();
    ResourceHolders::Ensure();
}
