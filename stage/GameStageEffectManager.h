// The board's spawner of popped-up numbers and dropped goods, each reporting to the stage screen.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/Vector3.h"
#include "engine/core/WeakRef.h"
#include "tables/RewardData.h"

class GameStageCanvas;
class MainBoard;
class ScoreAniEffect;

class GameStageEffectManager : public engine::Component {
public:
    void SetBoard(MainBoard* board) { board_ = board; }
    // The owner of the reports; the board's screen when none is set.
    void SetCanvas(GameStageCanvas* canvas) { canvas_ = canvas; }
    void SetTemplates(const engine::Template* scoreAdd, const engine::Template* scoreMulti,
                      const engine::Template* tapDec, const engine::Template* itemDrop,
                      const engine::Template* scoreExceedGem) {
        scoreAddPref_ = scoreAdd;
        scoreMultiPref_ = scoreMulti;
        tapDecPref_ = tapDec;
        itemDropPref_ = itemDrop;
        scoreExceedGemPref_ = scoreExceedGem;
    }

    // Each returns the effect made (null without its template or effect component).
    ScoreAniEffect* ShowFxScoreAdd(float x, float y, float z, int addValue);
    ScoreAniEffect* ShowFxScoreMulti(float x, float y, float z, int multiValue);
    ScoreAniEffect* ShowFxClickCountDec(float x, float y, float z, int decValue);
    ScoreAniEffect* ShowFxItemDrop(float x, float y, float z, const RewardData& rd);
    ScoreAniEffect* ShowFxExceedGemMineToScore(float x, float y, float z, int scoreValue);

    // Popped-up points still on their way to the score display.
    bool ScoreInFlight() const;

private:
    // A score pop-up at (x, y), raised above those still popping there, that flies into the score
    // display; the display counts its points when it lands.
    ScoreAniEffect* SpawnScore(const engine::Template* tpl, float x, float y, int value);
    // A copy of the template at (x, y) with the template's own z; its effect, if it has one.
    ScoreAniEffect* Spawn(const engine::Template* tpl, float x, float y);
    GameStageCanvas* Screen() const;
    // Where dropped goods fly: the item's button, the gold or the clicks, in the board's world.
    engine::Vector3 DropTarget(const RewardData& rd) const;

    struct Popup {
        engine::WeakRef<engine::GameObject> object;
        engine::Vector3 wonAt;  // where its points were won, below any stack
    };
    std::vector<Popup> popups_;  // score pop-ups shown, pruned as they go

    MainBoard* board_ = nullptr;
    GameStageCanvas* canvas_ = nullptr;
    const engine::Template* scoreAddPref_ = nullptr;
    const engine::Template* scoreMultiPref_ = nullptr;
    const engine::Template* tapDecPref_ = nullptr;
    const engine::Template* itemDropPref_ = nullptr;
    const engine::Template* scoreExceedGemPref_ = nullptr;
};
