/*
 * Creates the short-lived effects over the board: score pop-ups, multipliers, lost clicks and
 * dropped goods. A ShowFx call copies a template and gives the copy its owner, type, picture and
 * the value to report; scores and goods also fly to their place in the interface when the copy has
 * a FlyToTarget. The list of score pop-ups serves two ends: stacking points won at one spot, and
 * telling the canvas through ScoreInFlight that the final score has to wait. Without a template
 * there is no effect and the result is null.
 */
#include "stage/GameStageEffectManager.h"

#include <algorithm>
#include <cmath>

#include "board/MainBoard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ResourceManager.h"
#include "stage/EffectManager.h"
#include "stage/FlyToTarget.h"
#include "stage/GameStageCanvas.h"
#include "stage/ScoreAniEffect.h"

namespace {

// Points won at one spot (a gem and its own cleared cell) land this close (world units); pop-ups
// of neighbouring cells stand a cell apart and stay where they are.
constexpr float kSameSpot = 0.3f;
constexpr float kPopupHeight = 0.45f;  // one number's height: the step of a stack
// Only pop-ups younger than this still stand where they popped up; older ones are on their way.
constexpr double kPopupStands = 0.3;

const EffectManager* Pictures() {
    ResourceManager* rm = ResourceManager::Instance();
    return rm ? rm->effectManager_ : nullptr;
}

}  // namespace

engine::Vector3 GameStageEffectManager::DropTarget(const RewardData& rd) const {
    const GameStageCanvas* screen = Screen();
    switch (rd.goodsType_) {
    case GoodsType::GT_Item: {
        // A kind the bar does not show yet gets its button after the drop: the bar's start then.
        const std::string button = "Item" + std::to_string(rd.idValue_);
        const engine::Vector3 at = screen->GetPositionUiObject(button);
        // The zero vector means that no such object was found, so an item with id 3 aims at
        // "Item3" and, failing that, at "ItemBar".
        return at == engine::Vector3{} ? screen->GetPositionUiObject("ItemBar") : at;
    }
    case GoodsType::GT_Money: return screen->GetPositionUiObject("Gold");
    case GoodsType::GT_Utility: return screen->GetPositionUiObject("ClickCount");
    default: return screen->GetPositionUiObject("ItemBar");
    }
}

// A canvas set directly takes precedence over the board's; null when there is neither.
GameStageCanvas* GameStageEffectManager::Screen() const {
    if (canvas_)
        return canvas_;
    return board_ ? board_->uiCanvas() : nullptr;
}

ScoreAniEffect* GameStageEffectManager::Spawn(const engine::Template* tpl, float x, float y) {
    if (!tpl)
        return nullptr;
    // Made without a parent, so the position below is one in the board's world. The callers' z
    // goes unused, because the template's own is kept.
    engine::GameObject* obj = engine::Instantiate(*tpl);
    const float z = obj->transform().localPosition().z;  // the template's own z
    obj->transform().SetPosition({x, y, z});
    obj->transform().SetLocalRotation(0);
    return obj->GetComponent<ScoreAniEffect>();
}

ScoreAniEffect* GameStageEffectManager::SpawnScore(const engine::Template* tpl, float x, float y, int value) {
    // Entries whose object is gone must leave before the count below, which reads a component of
    // each one that remains.
    std::erase_if(popups_, [](const Popup& p) { return !p.object; });
    const double now = engine::Time::time();
    // Points won together at one spot stack instead of covering each other.
    const auto standingHere = std::ranges::count_if(popups_, [&](const Popup& p) {
        return now - p.object->GetComponent<FlyToTarget>()->ShownAt() < kPopupStands &&
               std::abs(p.wonAt.x - x) < kSameSpot && std::abs(p.wonAt.y - y) < kSameSpot;
    });
    // Keeps the spot before any lift, so later pop-ups are compared with where the points were won
    // and not with the height the stack has reached.
    const engine::Vector3 wonAt{x, y, 0};
    // Two pop-ups still standing here lift the third by 2 x 0.45 = 0.9; the first one at a spot is
    // not lifted.
    y += kPopupHeight * static_cast<float>(standingHere);
    ScoreAniEffect* fx = Spawn(tpl, x, y);
    if (!fx)
        return nullptr;
    fx->SetOwner(Screen());
    fx->SetEffectType(EffectType::EffectType_Cell_ScoreAdd);
    const EffectManager* em = Pictures();
    // Without the shared pictures the error picture stands in, which is itself null when there is
    // no resource holder.
    fx->SetScoreSprite(em ? em->GetScoreAdd(value) : EffectManager::ErrorSprite());
    fx->SetEffectValue(value);
    if (auto* flight = fx->GetComponent<FlyToTarget>()) {
        if (const GameStageCanvas* screen = Screen())
            flight->Fly(screen->GetPositionUiObject("Score"));
        // Entries are added only for copies with a FlyToTarget, which is why the count above can
        // use that component untested. A value of 0 or less is shown but neither stacked upon nor
        // waited for.
        if (value > 0)  // only points the final score has to wait for
            popups_.push_back({&fx->gameObject(), wonAt});
    }
    return fx;
}

bool GameStageEffectManager::ScoreInFlight() const {
    // A pop-up being destroyed no longer counts although its object still exists, so a check made
    // while the last one ends does not wait for it.
    return std::ranges::any_of(popups_, [](const Popup& p) { return p.object && !p.object->IsDestroying(); });
}

ScoreAniEffect* GameStageEffectManager::ShowFxScoreAdd(float x, float y, float, int addValue) {
    return SpawnScore(scoreAddPref_, x, y, addValue);
}

ScoreAniEffect* GameStageEffectManager::ShowFxScoreMulti(float x, float y, float, int multiValue) {
    ScoreAniEffect* fx = Spawn(scoreMultiPref_, x, y);
    if (!fx)
        return nullptr;
    // With no owner and a value of 0, the end of this effect adds nothing to the score.
    fx->SetOwner(nullptr);
    fx->SetEffectType(EffectType::EffectType_None);
    const EffectManager* em = Pictures();
    fx->SetScoreSprite(em ? em->GetScoreMulti(multiValue) : EffectManager::ErrorSprite());
    fx->SetEffectValue(0);
    return fx;
}

// Shows the loss only; the click count itself is not changed here, and the canvas does nothing on
// this type's report.
ScoreAniEffect* GameStageEffectManager::ShowFxClickCountDec(float x, float y, float, int decValue) {
    ScoreAniEffect* fx = Spawn(tapDecPref_, x, y);
    if (!fx)
        return nullptr;
    fx->SetOwner(Screen());
    fx->SetEffectType(EffectType::EffectType_ClickCount_Dec);
    const EffectManager* em = Pictures();
    fx->SetScoreSprite(em ? em->GetTapDecrement(decValue) : EffectManager::ErrorSprite());
    fx->SetEffectValue(decValue);
    return fx;
}

// Shows the drop without crediting the goods. The goods type selects the reported effect type, the
// icon and the target of the flight, and the count travels along as the effect's value.
ScoreAniEffect* GameStageEffectManager::ShowFxItemDrop(float x, float y, float, const RewardData& rd) {
    ScoreAniEffect* fx = Spawn(itemDropPref_, x, y);
    if (!fx)
        return nullptr;
    fx->SetOwner(Screen());
    switch (rd.goodsType_) {
    case GoodsType::GT_Money: fx->SetEffectType(EffectType::EffectType_ItemDrop_Gold); break;
    case GoodsType::GT_Utility: fx->SetEffectType(EffectType::EffectType_ItemDrop_AddClickCount); break;
    case GoodsType::GT_Item: fx->SetEffectType(EffectType::EffectType_ItemDrop_Item); break;
    default: fx->SetEffectType(EffectType::EffectType_None); break;
    }
    const EffectManager* em = Pictures();
    fx->SetScoreSprite(em ? em->GetCellOpenDropIcon(rd.goodsType_, rd.idValue_) : EffectManager::ErrorSprite());
    fx->SetEffectValue(rd.count_);
    if (auto* flight = fx->GetComponent<FlyToTarget>())
        flight->Fly(DropTarget(rd));
    return fx;
}

// Takes the same path as ShowFxScoreAdd with another template, so these points stack with the
// others and hold back the final score too.
ScoreAniEffect* GameStageEffectManager::ShowFxExceedGemMineToScore(float x, float y, float, int scoreValue) {
    return SpawnScore(scoreExceedGemPref_, x, y, scoreValue);
}
