// The board's tuning constants: one instance, held by the game manager, never changed.
#pragma once
#include <string>

struct _ConstDefine {
    int GameOverAdsAppearRateGiveup = 1;
    float GameStageGoalWindowDisplaySec = 3.0f;
    float CellUpdateDelay = 0.1f;
    int GemClickPoint = 50;
    int GemPoint = 100;
    int MinePoint = 100;
    int ExceedGemPoint = 1000;
    int ExceedMinePoint = 1000;
    int TapPoint = 100;
    int emptyCellScoreMax = 8192;
    float ShowCellDelay = 0.05f;
    float CellMovingFrameDelay = 0.01f;
    int CellMovingTick = 80;
    float ExceedGemMinePointDelay = 0.1f;
    int ItemDropRandomMax = 1000;
    float PosZDefaultEffect = -2.0f;
    int CellClearGradeScoreGood = 500;
    int CellClearGradeScoreGreat = 1000;
    int CellClearGradeScorePerfect = 2000;
    // Leaderboard ids of the platform's game service (the same id on both platforms).
    std::string GameCenterScoreRankGoogle = "deepfold.leaderboard.totalscore";
    std::string GameCenterScoreRankApple = "deepfold.leaderboard.totalscore";
    std::string GameCenterStageRankGoogle = "deepfold.leaderboard.higheststage";
    std::string GameCenterStageRankApple = "deepfold.leaderboard.higheststage";
};
