/*
 * Composes the picture names that carry a number or a piece code and gathers them, with the
 * header's fixed names, into one list. All() spells its numbered cells, buttons and monsters
 * through the same helpers that give a single name, so both ways of asking agree. The score values
 * come from a default-constructed _ConstDefine, so a changed constant there changes which pictures
 * are listed. Nothing is cached: a call builds its strings anew, and the calls need no order.
 */
#include "scenes/SpriteNames.h"

#include <algorithm>

#include "board/ConstDefine.h"

namespace {

// Both ends are included: from 0 to 1 gives two names, ending in 0 and 1. A from above to gives an
// empty list.
std::vector<std::string> Numbered(std::string_view prefix, int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i)
        names.push_back(std::string(prefix) + std::to_string(i));
    return names;
}

}  // namespace

std::string SpriteNames::GemHint(int n) { return "hint_gem_" + std::to_string(n); }
// Takes the hint's size without its sign: the hint −3 is asked for as 3 and gives "hint_mine_3",
// while passing −3 would give "hint_mine_-3".
std::string SpriteNames::MineHint(int n) { return "hint_mine_" + std::to_string(n); }

std::vector<std::string> SpriteNames::ItemMarks() { return {"mark_flag", "mark_gem", "mark_mine"}; }

std::string SpriteNames::CellBack(std::string_view piece) { return "cellback_" + std::string(piece); }

// What a popped-up score can show: a cleared cell's 2, 4, … up to the cap; an unmarked gem; and
// the hundreds of marked finds (100 × the multiplier), the grade bonuses (500, 1000, 2000), the
// clicks left (100) and the surplus finds (1000) at the end.
std::vector<std::string> SpriteNames::ScoreAdds() {
    const _ConstDefine cd;
    std::vector<int> values;
    // Relies on a cap of at least 2, because back() below needs one value to have been pushed.
    for (int v = 2; v <= cd.emptyCellScoreMax; v *= 2)
        values.push_back(v);
    // A cap that is not a power of two is missed by the doubling: a cap of 100 would stop at 64,
    // so 100 is added by itself.
    if (values.back() != cd.emptyCellScoreMax)
        values.push_back(cd.emptyCellScoreMax);
    values.push_back(cd.GemClickPoint);
    for (int m = 1; m <= kMaxMultiplier; ++m)
        values.push_back(cd.GemPoint * m);
    // MinePoint goes in once, unmultiplied; its multiples are listed only where they equal a value
    // added elsewhere, such as GemPoint's multiples.
    for (int v : {cd.MinePoint, cd.TapPoint, cd.ExceedGemPoint, cd.ExceedMinePoint, cd.CellClearGradeScoreGood,
                  cd.CellClearGradeScoreGreat, cd.CellClearGradeScorePerfect})
        values.push_back(v);
    // The sources overlap: with a GemPoint of 100, the multiplier 5 gives 500, which is also a
    // grade bonus. unique drops only neighbouring repeats, so the sort has to come first. Sorting
    // the numbers rather than the names keeps 2 ahead of 100.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    std::vector<std::string> names;
    for (int v : values)
        names.push_back(std::to_string(v) + "f");
    return names;
}

// Starts at 2, so a multiplier of 1 has no picture: the names run from "2x" to "100x", 99 in all.
std::vector<std::string> SpriteNames::ScoreMultipliers() {
    std::vector<std::string> names;
    for (int m = 2; m <= kMaxMultiplier; ++m)
        names.push_back(std::to_string(m) + "x");
    return names;
}

// Gives "1m" to "9m"; a loss above kMaxClickLoss has no name here.
std::vector<std::string> SpriteNames::ClickLosses() {
    std::vector<std::string> names;
    for (int n = 1; n <= kMaxClickLoss; ++n)
        names.push_back(std::to_string(n) + "m");
    return names;
}

std::vector<std::string> SpriteNames::DropItemIcons() { return Numbered("icon_item_", 0, 5); }
std::vector<std::string> SpriteNames::DropUtilityIcons() { return Numbered("icon_utility_", 0, 3); }
std::vector<std::string> SpriteNames::DropMoneyIcons() { return Numbered("icon_money_", 0, 1); }

// The position is the shop table's icon number, so the order must stay and repeats are wanted: 6
// and 7 both show icon_utility_1. These names already occur in the three drop lists, which is why
// All() does not add this one.
std::vector<std::string> SpriteNames::ShopGoodsIcons() {
    return {"icon_item_0", "icon_money_1", "icon_item_2", "icon_item_3", "icon_item_4",
            "icon_item_5", "icon_utility_1", "icon_utility_1"};
}

std::string SpriteNames::ItemButton(int id, int state) {
    return "item_button_" + std::to_string(id) + "_" + std::to_string(state);
}

// Fifteen names, the three states of one id together: "item_button_1_0", "item_button_1_1",
// "item_button_1_2", then id 2. Id 0 gets no button.
std::vector<std::string> SpriteNames::ItemButtons() {
    std::vector<std::string> names;
    for (int id = 1; id <= 5; ++id)
        for (int state = 0; state <= 2; ++state)
            names.push_back(ItemButton(id, state));
    return names;
}

std::string SpriteNames::Monster(int id) { return "monster_" + std::to_string(id); }
// Built on Monster(), so a changed base name carries over to the hurt frame: 2 gives
// "monster_2_hit".
std::string SpriteNames::MonsterHit(int id) { return Monster(id) + "_hit"; }

std::vector<std::string> SpriteNames::Monsters() {
    std::vector<std::string> names;
    for (int id = 1; id <= kMonsterKinds; ++id) {
        names.push_back(Monster(id));
        names.push_back(MonsterHit(id));
    }
    return names;
}

std::vector<std::string> SpriteNames::All() {
    std::vector<std::string> all;
    // Takes the header's string_view constants; emplace_back builds the string in place, since a
    // view does not convert to std::string implicitly.
    auto add = [&all](std::string_view name) { all.emplace_back(name); };
    auto addAll = [&all](const std::vector<std::string>& names) { all.insert(all.end(), names.begin(), names.end()); };
    for (std::string_view n : {kCellClosed, kCellOpen, kCellEmpty, kCellSpent, kGem, kMine, kError})
        add(n);
    // Counts from 1 to kHintCount inclusive, since a hint of 0 has no picture.
    for (int i = 1; i <= kHintCount; ++i)
        all.push_back(GemHint(i));
    for (int i = 1; i <= kHintCount; ++i)
        all.push_back(MineHint(i));
    addAll(ItemMarks());
    for (std::string_view piece : kCellBackPieces)
        all.push_back(CellBack(piece));
    addAll(ScoreAdds());
    addAll(ScoreMultipliers());
    addAll(ClickLosses());
    addAll(DropItemIcons());
    addAll(ItemButtons());
    addAll(DropUtilityIcons());
    addAll(DropMoneyIcons());
    for (std::string_view n : {kFxOpen, kFxGemFind, kFxMineBoom, kFxMineFind, kFxSwitch, kFxSafeOpen, kFxStarLine, kFxBigStar,
                               kRecommendMarker, kBannerMineWarning, kBannerOutOfMoves, kBannerClosing,
                               kBannerStageComplete})
        add(n);
    addAll(Monsters());
    for (std::string_view n : {kMonsterLifeOn, kMonsterLifeOff, kFxMonsterDie})
        add(n);
    // Walks the whole array, so a grade added to kGrades is listed without a change here. The
    // map's arrays, such as kStars and kTips, are written out entry by entry below, and a new
    // entry there must be added by hand.
    for (std::string_view n : kGrades)
        add(n);
    for (std::string_view n : {kHudTopBar, kHudBottomBar, kHudClickIcon, kHudClickWarning, kHudGoalBack,
                               kHudGaugeBack, kHudGaugeBar, kHudStarOff, kHudStarOn, kHudGoldIcon, kButtonPause,
                               kButtonPlain, kWindowPanel, kWindowDim})
        add(n);
    add(kBackdrop);
    add(kBackdropTall);
    // The stage map and its windows.
    for (std::string_view n : {kMapBackground, kMapPath, kShortcutBase[0], kShortcutBase[1], kShortcutCurrent,
                               kShortcutLock, kStars[0], kStars[1], kStars[2], kStars[3], kSmallStarOn, kSmallStarOff,
                               kArrows[0], kArrows[1], kArrows[2], kButtonRound, kIconGold, kIconCurrentStage, kIconBack,
                               kIconMusicOn, kIconMusicOff, kIconSoundOn, kIconSoundOff,
                               kBriefPanel, kConditions[0], kConditions[1], kConditions[2], kConditions[3],
                               kButtonStart, kTipPanel, kTips[0], kTips[1], kTips[2], kTips[3], kTips[4], kTips[5]})
        add(n);
    for (std::string_view n : {kResultSuccess, kResultFailure, kResultPanel, kIconInfo, kButtonReplay, kButtonNext,
                               kButtonMap, kLoadingLogo})
        add(n);
    add(kQuitPanel);
    // The shop, the options and the windows they open.
    for (std::string_view n : {kIconShop, kIconOptions, kIconAchievement, kIconRanking, kIconVideo, kIconVideoOff,
                               kIconCloudSave, kIconCloudLoad, kIconLanguage, kIconRating, kIconShare, kToggleOn, kToggleOff})
        add(n);
    for (std::string_view n : {kTutorialFinger, kTutorialHoleRound, kTutorialHoleSquare, kTutorialSubMarker,
                               kTutorialTextPanel, kTutorialButtonNext, kTutorialButtonSkip})
        add(n);
    return all;
}
