// Scene 2, the stage: the camera, the board with its state hosts and frame, the cell and effect
// templates, the stage screen with its HUD, banners and windows, the effect spawner, the
// recommendation marker, the monsters' and tutorial's managers, and the shared picture holders.
//
// The screen is laid out for a 720 x 1280 canvas: the board (at most 10 x 10 cells of 0.55 world
// units, 70.4 canvas units each) fills the middle 704 units; the HUD uses the bands above and below
// (the top one: stage, clicks, score, star gauge, goal counters; the bottom one: gold and the item
// bar's place) and keeps to the screen's edges on a screen taller than 9:16.
#pragma once

class StageSceneBuilder {
public:
    // Names of the objects tools and tests look for; the paths are below the canvas.
    static constexpr const char* kBoardName = "Board";
    static constexpr const char* kCanvasName = "StageCanvas";
    static constexpr const char* kPauseButtonName = "PauseButton";
    static constexpr const char* kGoalTapPath = "GoalWindow/Body";
    static constexpr const char* kBuyButtonPath = "SaleWindow/Panel/BuyButton";
    static constexpr const char* kSaleShopButtonPath = "SaleWindow/Panel/NoGold/ShopButton";
    static constexpr const char* kShopGoldPath = "Gold";  // the gold plaque opens the shop
    static constexpr const char* kCloseButtonPath = "SaleWindow/Panel/CloseButton";
    static constexpr const char* kResumeButtonPath = "PauseWindow/Panel/ResumeButton";
    static constexpr const char* kExitButtonPath = "PauseWindow/Panel/ExitButton";
    static constexpr const char* kTutorialNextPath = "TutorialUi/Overlay/Caption/NextButton";
    static constexpr const char* kTutorialSkipPath = "TutorialUi/Overlay/Caption/SkipButton";

    static void Build();
};
