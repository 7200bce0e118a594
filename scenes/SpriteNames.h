// Every picture the scenes name, in one place: the asset pack holds one SVG per name, and its check
// walks All().
#pragma once
#include <string>
#include <string_view>
#include <vector>

class SpriteNames {
public:
    // Cells.
    static constexpr std::string_view kCellClosed = "cell_closed";
    static constexpr std::string_view kCellOpen = "cell_open";
    static constexpr std::string_view kCellEmpty = "cell_empty";
    static constexpr std::string_view kCellSpent = "cell_spent";
    static constexpr std::string_view kGem = "gem";
    static constexpr std::string_view kMine = "mine";
    static constexpr std::string_view kError = "error";
    static constexpr int kHintCount = 8;  // hints 1 … 8 of each sign
    // "hint_gem_1" … "hint_gem_8" for hints +1 … +8; "hint_mine_1" … for −1 … −8.
    static std::string GemHint(int n);
    static std::string MineHint(int n);
    // The overlay of a marked cell: the plain flag, then what an item revealed, by CellType
    // (entry 0 serves both the flag and an empty cell).
    static std::vector<std::string> ItemMarks();

    // The frame around the board: "cellback_lt" … "cellback_rb".
    static std::string CellBack(std::string_view piece);
    static constexpr std::string_view kCellBackPieces[9] = {"lt", "ct", "rt", "lm", "cm", "rm", "lb", "cb", "rb"};

    // Number pictures of the effects, each name read back by the effect manager:
    // score adds "{v}f", multipliers "{m}x", click losses "{n}m".
    static std::vector<std::string> ScoreAdds();
    static std::vector<std::string> ScoreMultipliers();
    static std::vector<std::string> ClickLosses();
    // The most a single turn's multiplier can reach: every cell of the largest board marked right.
    static constexpr int kMaxMultiplier = 100;
    // The most clicks one mine or one wrong mark can cost that has its own picture.
    static constexpr int kMaxClickLoss = 9;

    // Icons of dropped goods, by id within their goods type.
    static std::vector<std::string> DropItemIcons();     // ItemID 0 … 5
    static std::vector<std::string> DropUtilityIcons();  // UtilityID 0 … 3
    static std::vector<std::string> DropMoneyIcons();    // MoneyID 0 … 1
    // The shop table's icon numbers: 0 none, 1 gold, 2 … 5 the items from the switch on, 6 and 7
    // the click packs.
    static std::vector<std::string> ShopGoodsIcons();

    // The item bar's buttons, "item_button_{id}_{state}": ItemID 1 … 5, each with ItemButtonState 0 … 2.
    static std::string ItemButton(int id, int state);
    static std::vector<std::string> ItemButtons();

    // Effects on cells.
    static constexpr std::string_view kFxOpen = "fx_cell_open";
    static constexpr std::string_view kFxGemFind = "fx_gem_find";
    static constexpr std::string_view kFxMineBoom = "fx_mine_boom";
    static constexpr std::string_view kFxMineFind = "fx_mine_find";
    static constexpr std::string_view kFxSwitch = "fx_switch";
    static constexpr std::string_view kFxSafeOpen = "fx_safe_open";
    static constexpr std::string_view kFxStarLine = "fx_star_line";
    static constexpr std::string_view kFxBigStar = "fx_big_star";
    static constexpr std::string_view kRecommendMarker = "recommend_marker";

    // Monsters on board slots, "monster_{id}" and its hurt frame "monster_{id}_hit", by BlockerTbl id 1 … 5;
    // the pips of its lives (one each, full or spent) and the puff it leaves when it dies.
    static constexpr int kMonsterKinds = 5;
    static std::string Monster(int id);
    static std::string MonsterHit(int id);
    static std::vector<std::string> Monsters();  // per id: idle, then hit
    static constexpr std::string_view kMonsterLifeOn = "monster_life_on";
    static constexpr std::string_view kMonsterLifeOff = "monster_life_off";
    static constexpr std::string_view kFxMonsterDie = "fx_monster_die";

    // Banners.
    static constexpr std::string_view kBannerMineWarning = "banner_mine_warning";
    static constexpr std::string_view kBannerOutOfMoves = "banner_out_of_moves";
    static constexpr std::string_view kBannerClosing = "banner_closing";
    static constexpr std::string_view kBannerStageComplete = "banner_stage_complete";
    // The clear grade pictures of CCG_Good, CCG_Great and CCG_Perfect (CCG_None is never shown).
    static constexpr std::string_view kGrades[3] = {"grade_good", "grade_great", "grade_perfect"};

    // The stage screen.
    static constexpr std::string_view kHudTopBar = "hud_top_bar";
    static constexpr std::string_view kHudBottomBar = "hud_bottom_bar";
    static constexpr std::string_view kHudClickIcon = "hud_click_icon";
    static constexpr std::string_view kHudClickWarning = "hud_click_warning";
    static constexpr std::string_view kHudGoalBack = "hud_goal_back";
    static constexpr std::string_view kHudGaugeBack = "hud_gauge_back";
    static constexpr std::string_view kHudGaugeBar = "hud_gauge_bar";
    static constexpr std::string_view kHudStarOff = "hud_star_off";
    static constexpr std::string_view kHudStarOn = "hud_star_on";
    static constexpr std::string_view kHudGoldIcon = "hud_gold_icon";
    static constexpr std::string_view kButtonPause = "button_pause";
    static constexpr std::string_view kButtonPlain = "button_plain";
    static constexpr std::string_view kWindowPanel = "window_panel";
    static constexpr std::string_view kWindowDim = "window_dim";

    // Behind every screen: for windows wider than the game, and for phones.
    static constexpr std::string_view kBackdrop = "backdrop";
    static constexpr std::string_view kBackdropTall = "backdrop_tall";

    // The stage map.
    static constexpr std::string_view kMapBackground = "map_background";
    static constexpr std::string_view kMapPath = "map_path";
    // Shortcut bases by StageShortcut::IsClear (0 not cleared, 1 cleared).
    static constexpr std::string_view kShortcutBase[2] = {"shortcut_base_0", "shortcut_base_1"};
    static constexpr std::string_view kShortcutCurrent = "shortcut_current";
    static constexpr std::string_view kShortcutLock = "shortcut_lock";
    static constexpr std::string_view kStars[4] = {"stars_0", "stars_1", "stars_2", "stars_3"};
    static constexpr std::string_view kSmallStarOn = "small_star_on";
    static constexpr std::string_view kSmallStarOff = "small_star_off";
    // By StageMapImageManager::ArrowDirection: up, right, left.
    static constexpr std::string_view kArrows[3] = {"arrow_up", "arrow_right", "arrow_left"};
    static constexpr std::string_view kButtonRound = "button_round";
    static constexpr std::string_view kIconGold = "icon_gold";
    static constexpr std::string_view kIconCurrentStage = "icon_current_stage";
    static constexpr std::string_view kIconBack = "icon_back";
    static constexpr std::string_view kIconShop = "icon_shop";
    static constexpr std::string_view kIconOptions = "icon_options";
    static constexpr std::string_view kIconAchievement = "icon_achievement";
    static constexpr std::string_view kIconRanking = "icon_ranking";
    static constexpr std::string_view kIconVideo = "icon_video";
    static constexpr std::string_view kIconVideoOff = "icon_video_off";
    static constexpr std::string_view kIconCloudSave = "icon_cloud_save";
    static constexpr std::string_view kIconCloudLoad = "icon_cloud_load";
    static constexpr std::string_view kIconLanguage = "icon_language";
    static constexpr std::string_view kIconRating = "icon_rating";
    static constexpr std::string_view kIconShare = "icon_share";
    static constexpr std::string_view kIconMoreGames = "icon_more_games";
    static constexpr std::string_view kToggleOn = "toggle_on";
    static constexpr std::string_view kToggleOff = "toggle_off";
    // The music and sound switches of the top bar, heard (on) and muted (off).
    static constexpr std::string_view kIconMusicOn = "icon_music_on";
    static constexpr std::string_view kIconMusicOff = "icon_music_off";
    static constexpr std::string_view kIconSoundOn = "icon_sound_on";
    static constexpr std::string_view kIconSoundOff = "icon_sound_off";

    // The brief and tip windows and the fades.
    static constexpr std::string_view kBriefPanel = "brief_panel";
    // The brief's conditions: points, gems, mines, clicks.
    static constexpr std::string_view kConditions[4] = {"condition_point", "condition_gem", "condition_mine",
                                                        "condition_click"};
    static constexpr std::string_view kButtonStart = "button_start";
    static constexpr std::string_view kTipPanel = "tip_panel";
    // The tip pictures the briefing table names.
    static constexpr std::string_view kTips[6] = {"tip_mine", "tip_endless", "tip_score", "tip_monster",
                                                  "tip_monster_move", "tip_monster_armour"};

    // The result screen and the loading screen.
    static constexpr std::string_view kResultSuccess = "result_success";
    static constexpr std::string_view kResultFailure = "result_failure";
    static constexpr std::string_view kResultPanel = "result_panel";
    static constexpr std::string_view kIconInfo = "icon_info";
    static constexpr std::string_view kButtonReplay = "button_replay";
    static constexpr std::string_view kButtonNext = "button_next";
    static constexpr std::string_view kButtonMap = "button_map";
    static constexpr std::string_view kLoadingLogo = "loading_logo";

    // The quit window.
    static constexpr std::string_view kQuitPanel = "quit_panel";

    // The stage tutorial: the finger, the frames around the highlighted hole (stretched to it; the
    // square one sliced), the second marker, and the sliced text panel and buttons.
    static constexpr std::string_view kTutorialFinger = "tutorial_finger";
    static constexpr std::string_view kTutorialHoleRound = "tutorial_hole_round";
    static constexpr std::string_view kTutorialHoleSquare = "tutorial_hole_square";
    static constexpr std::string_view kTutorialSubMarker = "tutorial_sub_marker";
    static constexpr std::string_view kTutorialTextPanel = "tutorial_text_panel";
    static constexpr std::string_view kTutorialButtonNext = "tutorial_button_next";
    static constexpr std::string_view kTutorialButtonSkip = "tutorial_button_skip";

    // Every name above, each once, in this order.
    static std::vector<std::string> All();
};
