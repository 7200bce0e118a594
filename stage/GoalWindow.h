// The window that opens a stage with its goals; a tap, or its timer, starts the first turn.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/ui/Text.h"

class MainBoard;

class GoalWindow : public engine::Component {
public:
    // A button on the body is hooked to OnClickPanel.
    void SetBackPanel(engine::GameObject* body);
    void SetTexts(engine::Text* score, engine::Text* gem, engine::Text* mine) {
        score_ = score;
        gem_ = gem;
        mine_ = mine;
    }
    void SetBoard(MainBoard* board) { board_ = board; }
    MainBoard* Board() const { return board_; }

    void Init(int score, int gem, int mine);
    void OnClickPanel();
    void WindowShowHide(bool show);
    bool IsActive() const;

    float MaxY() const { return maxY_; }
    float MinY() const { return minY_; }

private:
    engine::Routine CloseTimer();

    engine::GameObject* backPanel_ = nullptr;  // the body
    engine::Text* score_ = nullptr;
    engine::Text* gem_ = nullptr;
    engine::Text* mine_ = nullptr;
    float maxY_ = 100;
    float minY_ = -190;
    MainBoard* board_ = nullptr;
    engine::RoutineHandle timer_;
};
