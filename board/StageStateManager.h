// The board's state machine: fifteen state objects, the current one, and the change asked for.
#pragma once
#include <array>

#include "board/StageState.h"

namespace engine {
class GameObject;
}
class BaseState;
class MainBoard;

class StageStateManager {
public:
    static constexpr int kStateCount = static_cast<int>(StageState::StateCountMax);

    // Host objects, one per state value 0..14; a missing one is made under the board by Init.
    std::array<engine::GameObject*, kStateCount> goStageState{};

    // Creates the fifteen states in index order on their hosts, then calls Init on each in order.
    void Init(MainBoard* mainBoard);
    // None outside 0..14.
    BaseState* FindState(StageState ss) const;
    // Taken at the next UpdateProcess; a second request before then replaces the first.
    void ChangeState(StageState ss);
    // Changes at once, inside the call.
    void ChangeStateRight(StageState ss);
    // One step: take a pending change (no SsUpdate in that step), or update the current state.
    void UpdateProcess();

    BaseState* Current() const { return current_; }
    // The change waiting for the next step; None when there is none.
    StageState Next() const { return next_; }

    // Nothing to do in a frame unless something else happens: no change waits and the current
    // state has no SsUpdate of its own, or one that only polls what has not changed yet.
    bool Idle() const;

private:
    // The state of a value, on its host, knowing whether it updates each frame.
    static BaseState* CreateState(int index, engine::GameObject& host);
    template <class S>
    static BaseState* Make(engine::GameObject& host);

    std::array<BaseState*, kStateCount> stateList_{};  // owned by their host objects
    BaseState* current_ = nullptr;
    StageState next_ = StageState::None;
};
