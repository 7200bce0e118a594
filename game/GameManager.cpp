#include "game/GameManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "util/LogWrapper.h"

engine::WeakRef<GameManager> GameManager::instance_;
std::recursive_mutex GameManager::GameManagerLock;

GameManager* GameManager::Instance() {
    if (GameManager* gm = instance_.Get())
        return gm;
    std::lock_guard lock(GameManagerLock);
    if (GameManager* gm = instance_.Get())
        return gm;
    GameManager* gm = engine::FindObjectOfType<GameManager>(true);
    if (!gm)
        gm = engine::GameObject::Create("Game Manager")->AddComponent<GameManager>();
    instance_ = gm;
    return gm;
}

void GameManager::WriteLog(const std::string& msg) { engine::Debug::Log(msg); }

void GameManager::Awake() {
    gameObject().DontDestroyOnLoad();
    LogWrapper::Instance().SetExtLogFunc(&GameManager::WriteLog);
    if (!instance_.Get())
        instance_ = this;
}

void GameManager::Start() {
    // The first step of the start-up: everything after it reads the tables.
    tableManager_.LoadingTables();
}
