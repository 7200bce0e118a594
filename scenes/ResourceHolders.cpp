/*
 * Equips the resource manager's object with the components that hand out sprites and sounds.
 * Ensure goes through the manager's pointers one at a time; where one is still null it adds the
 * component, fills it through the matching Fill function or GameSounds, and then stores the
 * pointer. Names come from SpriteNames and turn into sprites through Get and All, while sounds are
 * taken from SoundClips by address. The stored pointer is what marks a holder as done, so scene
 * builders can call Ensure at each start.
 */
#include "scenes/ResourceHolders.h"

#include "board/CellSpriteManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/IconImageManager.h"
#include "game/ResourceManager.h"
#include "game/StageMapImageManager.h"
#include "game/TutorialImageManager.h"
#include "scenes/SoundClips.h"
#include "scenes/SpriteNames.h"
#include "stage/EffectManager.h"
#include "stage/MonsterImageManager.h"
#include "util/SoundManager.h"

namespace {

const engine::Sprite* Get(std::string_view name) { return engine::SpriteLibrary::Get(name); }

// Keeps the order and length of the names: sprite i belongs to names[i]. A name that gives a null
// sprite still takes its slot, so the indexes after it do not shift.
std::vector<const engine::Sprite*> All(const std::vector<std::string>& names) {
    std::vector<const engine::Sprite*> sprites;
    for (const std::string& n : names)
        sprites.push_back(Get(n));
    return sprites;
}

void FillCells(CellSpriteManager& c) {
    c.sprInitCell = Get(SpriteNames::kCellClosed);
    c.sprOpenedCell = Get(SpriteNames::kCellOpen);
    c.sprEmptyCell = Get(SpriteNames::kCellEmpty);
    c.sprGem = Get(SpriteNames::kGem);
    c.sprMine = Get(SpriteNames::kMine);
    c.sprItemCheckList = All(SpriteNames::ItemMarks());
    // Hint names count from 1 but the lists from 0, so with lists that start empty the picture of
    // hint n lands at index n - 1: GemHint(1) at 0, GemHint(3) at 2.
    for (int i = 1; i <= SpriteNames::kHintCount; ++i) {
        c.sprGemHint.push_back(Get(SpriteNames::GemHint(i)));
        c.sprMineHint.push_back(Get(SpriteNames::MineHint(i)));
    }
    c.sprError = Get(SpriteNames::kError);
}

void FillEffects(EffectManager& e) {
    e.sprDropGoodsItemList = All(SpriteNames::DropItemIcons());
    e.sprDropGoodsUtilityList = All(SpriteNames::DropUtilityIcons());
    e.sprDropGoodsMoneyList = All(SpriteNames::DropMoneyIcons());
    e.SetScoreAddList(All(SpriteNames::ScoreAdds()));
    e.SetScoreMultiplierList(All(SpriteNames::ScoreMultipliers()));
    e.SetClickCountAddList(All(SpriteNames::ClickLosses()));
}

void FillIcons(IconImageManager& i) {
    // The order is items, money, utilities, unlike the item, utility, money order in FillEffects.
    // The three lists share one type, so a swap would compile and only show up as wrong icons.
    i.SetIconLists(All(SpriteNames::DropItemIcons()), All(SpriteNames::DropMoneyIcons()),
                   All(SpriteNames::DropUtilityIcons()));
    i.itemButtonSpriteList_ = All(SpriteNames::ItemButtons());
    i.shopGoodsIconSpriteList_ = All(SpriteNames::ShopGoodsIcons());
}

void FillStageMap(StageMapImageManager& m) {
    // The holder's array sets the bound, so the name table must have at least as many entries as
    // the array has slots. The star and arrow loops below depend on the same match.
    for (std::size_t i = 0; i < m.shortcutBase_.size(); ++i)
        m.shortcutBase_[i] = Get(SpriteNames::kShortcutBase[i]);
    for (std::size_t i = 0; i < m.starSprArr_.size(); ++i)
        m.starSprArr_[i] = Get(SpriteNames::kStars[i]);
    m.smallStarOn_ = Get(SpriteNames::kSmallStarOn);
    m.smallStarOff_ = Get(SpriteNames::kSmallStarOff);
    for (std::size_t i = 0; i < m.arrowSprArr_.size(); ++i)
        m.arrowSprArr_[i] = Get(SpriteNames::kArrows[i]);
    m.stageLock_ = Get(SpriteNames::kShortcutLock);
}

void FillTutorialImages(TutorialImageManager& t) {
    for (std::string_view name : SpriteNames::kTips)
        t.tutorials.push_back(Get(name));
}

void FillMonsterImages(MonsterImageManager& m) {
    // Monster ids start at 1, so monster id has its picture at index id - 1. Both lists grow in
    // the same pass, which keeps a monster's normal and hit pictures at the same index.
    for (int id = 1; id <= SpriteNames::kMonsterKinds; ++id) {
        m.monsterImageList_.push_back(Get(SpriteNames::Monster(id)));
        m.monsterHitImageList_.push_back(Get(SpriteNames::MonsterHit(id)));
    }
    m.monsterLifeCells_ = {Get(SpriteNames::kMonsterLifeOff), Get(SpriteNames::kMonsterLifeOn)};
}

// The result holds addresses, not copies, so the clips in SoundClips must live as long as the
// SoundManager that is set up with them.
SoundManager::Clips GameSounds() {
    SoundManager::Clips clips;
    clips.buttonClick = &SoundClips::ButtonClick();
    clips.gemFound = &SoundClips::GemFound();
    clips.bombExplode = &SoundClips::BombExplode();
    clips.flagCheck = &SoundClips::FlagCheck();
    clips.itemUse = &SoundClips::ItemUse();
    // The loop variable has to be a reference: with a copy, the address stored below would point
    // at a local that is gone after each pass.
    for (const engine::AudioClip& c : SoundClips::CellOpen())
        clips.cellOpen.push_back(&c);
    return clips;
}

}  // namespace

void ResourceHolders::Ensure() {
    // Without a resource manager nothing is marked as done, so a later call can still fill
    // everything.
    ResourceManager* rm = ResourceManager::Instance();
    if (!rm)
        return;
    // Each slot is tested on its own, so one that is already set is kept and only the gaps are
    // filled.
    if (!rm->sprResourceError)
        rm->sprResourceError = Get(SpriteNames::kError);
    if (!rm->cellSpriteManager) {
        auto* cells = rm->gameObject().AddComponent<CellSpriteManager>();
        FillCells(*cells);
        rm->cellSpriteManager = cells;
    }
    if (!rm->effectManager_) {
        auto* effects = rm->gameObject().AddComponent<EffectManager>();
        FillEffects(*effects);
        rm->effectManager_ = effects;
    }
    if (!rm->soundManager_) {
        auto* sounds = rm->gameObject().AddComponent<SoundManager>();
        sounds->Setup(GameSounds());
        rm->soundManager_ = sounds;
    }
    if (!rm->iconManager) {
        auto* icons = rm->gameObject().AddComponent<IconImageManager>();
        FillIcons(*icons);
        rm->iconManager = icons;
    }
    if (!rm->stageMapImageManager_) {
        auto* map = rm->gameObject().AddComponent<StageMapImageManager>();
        FillStageMap(*map);
        rm->stageMapImageManager_ = map;
    }
    if (!rm->tutorialImageManager_) {
        auto* tutorial = rm->gameObject().AddComponent<TutorialImageManager>();
        FillTutorialImages(*tutorial);
        rm->tutorialImageManager_ = tutorial;
    }
    if (!rm->monsterImageManager_) {
        auto* monsters = rm->gameObject().AddComponent<MonsterImageManager>();
        FillMonsterImages(*monsters);
        rm->monsterImageManager_ = monsters;
    }
}
