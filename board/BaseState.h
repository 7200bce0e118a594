// The base of the board's states: the hooks the state manager calls, and the board they work on.
// A state is a component on its host object, so the routines it starts belong to it.
#pragma once
#include "board/StageState.h"
#include "engine/core/Component.h"

class MainBoard;

class BaseState : public engine::Component {
public:
    // Stores the board; every concrete state then sets its State and resets its own fields.
    virtual void Init(MainBoard* owner) { owner_ = owner; }
    // Once when the state becomes current.
    virtual void SsBegin() {}
    // Once per frame while current and no change is pending.
    virtual void SsUpdate() {}
    // SsUpdate would do nothing now, nor until something else changes what it polls (a cell's
    // state, a routine's flag): the frames meanwhile may be passed over.
    virtual bool SsWaits() const { return false; }
    // Once when it stops being current, before the next state's SsBegin.
    virtual void SsEnd() {}

    StageState State() const { return state_; }
    MainBoard* Owner() const { return owner_; }
    // It has an SsUpdate of its own, which may act in any frame; one without only waits for its
    // routines. The state manager tells when it makes the state.
    bool UpdatesEachFrame() const { return updatesEachFrame_; }

protected:
    void SetState(StageState s) { state_ = s; }

    MainBoard* owner_ = nullptr;

private:
    friend class StageStateManager;

    StageState state_ = StageState::None;
    bool updatesEachFrame_ = true;
};
