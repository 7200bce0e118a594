// Scene 1, the stage map: the background, the scrolling stages, the gold and the buttons above and
// below them, the brief and tip windows, the fade-in and the back key's quit window.
//
// Laid out for a 720-unit-wide canvas of the screen's full height (1280 units at 9:16, more on a
// taller screen): a top bar of 120 units, a footer of 90 and the scroll view between them; while
// adverts are on, the banner's room of 96 at the bottom edge lifts the footer and the view's bottom.
#pragma once

class StageMapSceneBuilder {
public:
    // Names of the objects tools and tests look for; the paths are below the canvas.
    static constexpr const char* kCanvasName = "StageMapCanvas";
    static constexpr const char* kScrollViewPath = "ScrollView";
    static constexpr const char* kContentPath = "ScrollView/ContentAnchor/Content";
    static constexpr const char* kCurrentStageButtonPath = "Footer/CurrentStageButton";
    static constexpr const char* kQuitButtonPath = "TopBar/QuitButton";  // desktop only
    static constexpr const char* kGoldPath = "TopBar/Gold";
    static constexpr const char* kGoldTextPath = "TopBar/Gold/Text";
    static constexpr const char* kLevelUpButtonPath = "TopBar/LevelUpButton";
    static constexpr const char* kGoldUpButtonPath = "TopBar/GoldUpButton";
    static constexpr const char* kInitDataButtonPath = "TopBar/InitDataButton";
    static constexpr const char* kMusicButtonPath = "TopBar/MusicButton";
    static constexpr const char* kSoundButtonPath = "TopBar/SoundButton";
    static constexpr const char* kBriefPanelPath = "BriefWindow/Panel";
    static constexpr const char* kStartButtonPath = "BriefWindow/Panel/StartButton";
    static constexpr const char* kBriefCloseButtonPath = "BriefWindow/Panel/CloseButton";
    static constexpr const char* kTipPanelPath = "TipWindow/Panel";
    static constexpr const char* kQuitWindowPath = "QuitWindow";
    static constexpr const char* kGoldButtonPath = "TopBar/Gold/Button";
    static constexpr const char* kShopButtonPath = "SideButtons/ShopButton";
    static constexpr const char* kAchievementButtonPath = "SideButtons/AchievementButton";
    static constexpr const char* kRankingButtonPath = "SideButtons/RankingButton";
    static constexpr const char* kOptionButtonPath = "SideButtons/OptionButton";
    static constexpr const char* kMoreGamesButtonPath = "SideButtons/MoreGamesButton";
    static constexpr const char* kBannerAreaPath = "BannerArea";  // the banner's placeholder

    static constexpr float kTopBarHeight = 120;
    static constexpr float kFooterHeight = 90;
    static constexpr float kBannerHeight = 96;  // the room kept for the banner below the footer
    static constexpr float kShortcutOrgPosY = 120;  // the first row above the scroll view's bottom
    static constexpr float kShortcutMarginX = 64;
    static constexpr float kShortcutMarginY = 56;  // at 9:16; more on a taller screen (RowMargin)

    // Canvas units of the screen's height: 1280, or more when the screen is taller than 9:16.
    static float CanvasHeight();
    // The gap between two rows of shortcuts on a canvas of that height.
    static float RowMargin(float canvasHeight);

    static void Build();
};
