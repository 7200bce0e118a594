#include "game/GameManager.h"

#include "engine/core/Debug.h"
#include "util/LogWrapper.h"

void GameManager::WriteLog(const std::string& msg) { engine::Debug::Log(msg); }

void GameManager::OnAwake() { LogWrapper::Instance().SetExtLogFunc(&GameManager::WriteLog); }

void GameManager::Start() {
    // The first step of the start-up: everything after it reads the tables.
    tableManager_.LoadingTables();
}
