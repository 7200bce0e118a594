// What an ending effect was, as reported to its owner.
#pragma once

// Tags an effect with its kind, so the owner told of its end can branch on it; GameStageCanvas
// acts on EffectType_GameStage_ScoreUp and EffectType_Cell_ScoreAdd and passes over the other
// kinds.
enum class EffectType : int {
    EffectType_GameStage_StageComplete = 0,
    EffectType_GameStage_NoMoreCells = 1,
    EffectType_GameStage_OutOfMoves = 2,
    EffectType_GameStage_StageCancel = 3,
    EffectType_GameStage_ScoreUp = 4,
    EffectType_GameStage_MineWarning = 5,
    EffectType_Item_Switch = 6,
    EffectType_Item_SafeOpen = 7,
    EffectType_Cell_Open = 8,
    EffectType_Cell_GemMine = 9,
    EffectType_Cell_Delete = 10,
    EffectType_Cell_ScoreAdd = 11,
    EffectType_ClickCount_Dec = 12,
    EffectType_ItemDrop_Item = 13,
    EffectType_ItemDrop_Gold = 14,
    EffectType_ItemDrop_AddClickCount = 15,
    EffectType_None = 16
};
