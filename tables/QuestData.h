// One quest: an achievement unlocked when a result of its type reaches its value.
#pragma once
#include <string>

#include "tables/GameTypes.h"

struct QuestData {
    int questId_ = 0;
    QuestType typeId_ = QuestType::QT_None;
    int value_ = 0;         // the threshold a result must reach
    bool achieve_ = false;  // unlocks a platform achievement
    std::string google_;    // the achievement's id on the Android game service
    std::string apple_;     // and on Apple's
    // Stored, read by no part of the game.
    int typeOrder_ = 0;
    GoodsType rwType_ = GoodsType::GT_None;
    int idValue_ = 0;
    int count_ = 0;
    bool appearInList_ = false;
};
