#include "game/GameManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "game/AdsManager.h"
#include "util/LogWrapper.h"
#include "util/TextFormat.h"

std::string_view Name(SceneState s) {
    switch (s) {
    case SceneState::SS_Entry: return "SS_Entry";
    case SceneState::SS_StageMap: return "SS_StageMap";
    case SceneState::SS_GameStage: return "SS_GameStage";
    case SceneState::SS_Result: return "SS_Result";
    case SceneState::SS_Exit: return "SS_Exit";
    }
    return "SS_Unknown";
}

const _ConstDefine& GameManager::ConstDefine() {
    static const _ConstDefine constDefine;
    return constDefine;
}

void GameManager::WriteLog(const std::string& msg) { engine::Debug::Log(msg); }

void GameManager::OnAwake() { LogWrapper::Instance().SetExtLogFunc(&GameManager::WriteLog); }

void GameManager::Start() {
    // The first step of the start-up: everything after it reads the tables.
    tableManager_.LoadingTables();
}

AdsManager* GameManager::AdsMng() { return gameObject().GetComponent<AdsManager>(); }

void GameManager::ChangeScene(SceneState curScene, SceneState nextScene) {
    if (curScene != currentScene_) {
        LogWrapper::Instance().Logf(LogType::LT_Error,
                                    "ChangeScene() different current Scene currentScene_:{0}, argument curScene:{1}",
                                    Name(currentScene_), Name(curScene));
        return;
    }
    if (nextScene == SceneState::SS_Entry)
        return;
    if (AdsManager* ads = AdsMng()) {
        if (curScene == SceneState::SS_StageMap)
            ads->DestroyBanner();
        if (nextScene == SceneState::SS_StageMap)
            ads->CreateAdsBanner();
    }
    prevScene_ = currentScene_;
    currentScene_ = nextScene;
    engine::SceneManager::LoadScene(static_cast<int>(nextScene));
}

int GameManager::SelectedStage() {
    if (selectedStage_ == -1)
        selectedStage_ = player_.Level();
    return selectedStage_;
}

const StageSimpleInfo* GameManager::GetStageResult(int stageNum) const {
    auto it = std::find_if(playerRecordList_.begin(), playerRecordList_.end(),
                           [stageNum](const StageSimpleInfo& r) { return r.stage_ == stageNum; });
    return it == playerRecordList_.end() ? nullptr : &*it;
}

bool GameManager::AddStageResult(const StageResultInfo& cur) {
    auto it = std::find_if(playerRecordList_.begin(), playerRecordList_.end(),
                           [&](const StageSimpleInfo& r) { return r.stage_ == cur.stage_; });
    if (it != playerRecordList_.end()) {
        if (it->score_ >= cur.score_)
            return false;
        playerRecordList_.erase(it);
    }
    playerRecordList_.push_back(StageSimpleInfo{cur.stage_, cur.starCount_, cur.score_});
    SaveStageUnit(cur.stage_);
    return true;
}

const StageLevelData* GameManager::GetStageLevelData(int level) {
    if (level == 0)
        level = player_.Level();
    return tableManager_.StageLevelTbl().GetStageLevelData(level);
}

const StageLevelData& GameManager::GetTestStageLevelData() {
    static const StageLevelData test = [] {
        StageLevelData d;
        d.level = 1;
        d.x = 5;
        d.y = 5;
        d.click = 25;
        d.gem = 2;
        d.star1p = 10;
        d.star2p = 20;
        d.star3p = 30;
        return d;
    }();
    return test;
}

const StageClearRewardData* GameManager::GetStageRewardData(int rewardId) const {
    return tableManager_.StageClearRewardTbl().GetStageRewardData(rewardId);
}
const BlockerData* GameManager::GetBlockerData(int id) const { return tableManager_.BlockerTbl().GetBlocker(id); }
const StageBlockerData* GameManager::GetStageBlockerData(int level) const {
    return tableManager_.StageBlockerTbl().GetStageBlockData(level);
}
const BriefingData* GameManager::GetBriefingData(int stage) const {
    return tableManager_.BriefingTbl().GetBriefingData(stage);
}
const StageInitCells* GameManager::GetStageInitCells(int stage) const {
    return tableManager_.StageInitCellTypeTbl().GetInitCells(stage);
}
const StageTutorials* GameManager::GetStageTutorials(int stage) const {
    return tableManager_.StageTutorialTbl().GetTutorials(stage);
}

ItemData* GameManager::AddItemCount(ItemID id, int count) {
    if (id == ItemID::Item_ID_None)
        return nullptr;
    for (ItemData& item : playerItemList_)
        if (item.itemId_ == id) {
            item.count_ += count;
            return &item;
        }
    if (count <= 0)
        return nullptr;
    playerItemList_.push_back(ItemData{id, count});
    return &playerItemList_.back();
}

bool GameManager::BuyGoodsInShop(int goodsId) {
    const ShopData* sd = tableManager_.ShopTbl().GetShopDataByGoodsID(goodsId);
    if (!sd || sd->moneyId != MoneyID::Money_ID_Gold)
        return false;
    return BuyGoodsWithGold(*sd);
}

bool GameManager::BuyGoodsWithGold(const ShopData& sd) {
    if (!DecMoney(BuyType::Buy_Gold, sd.price))
        return false;
    AddGoods(sd.type, sd.idValue, sd.count);
    return true;
}

bool GameManager::AddGoods(GoodsType gt, int idValue, int count) {
    switch (gt) {
    case GoodsType::GT_Item:
        AddItemCount(static_cast<ItemID>(idValue), count);
        return true;
    case GoodsType::GT_Money:
        if (idValue == static_cast<int>(MoneyID::Money_ID_Gold))
            player_.AddGold(count);
        return true;
    default:
        return false;
    }
}

bool GameManager::DecMoney(BuyType bt, int price) {
    if (bt != BuyType::Buy_Gold || player_.Gold() < price)
        return false;
    player_.AddGold(-price);
    return true;
}

// Written by the save controller's owner; kept here so the stage and result can call them.
void GameManager::SaveStageUnit(int level) { (void)level; }
void GameManager::SavePlayerAndItems() {}
