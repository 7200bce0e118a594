/*
 * Turns a state value into text for log lines and host object names: Name picks a fixed literal,
 * and StateText falls back to the number when Name comes back empty.
 */
#include "board/StageState.h"

std::string_view Name(StageState s) {
    switch (s) {
    case StageState::None: return "None";
    case StageState::Init: return "Init";
    case StageState::ClickCountCheck: return "ClickCountCheck";
    case StageState::OutOfMoves: return "OutOfMoves";
    case StageState::Tutorial: return "Tutorial";
    case StageState::InputWait: return "InputWait";
    case StageState::ItemUse: return "ItemUse";
    case StageState::Open: return "Open";
    case StageState::Delete: return "Delete";
    case StageState::MoveDown: return "MoveDown";
    case StageState::MonsterMove: return "MonsterMove";
    case StageState::StageClearCheck: return "StageClearCheck";
    case StageState::CheckedCellOpen: return "CheckedCellOpen";
    case StageState::ScoreAddUp: return "ScoreAddUp";
    case StageState::ResultCalc: return "ResultCalc";
    case StageState::StateCountMax: return "StateCountMax";
    }
    // Reached by a value cast from an int outside 0..15; StateText then gives the number, so 20
    // becomes "20".
    return {};
}

std::string StateText(StageState s) {
    const std::string_view name = Name(s);
    return name.empty() ? std::to_string(static_cast<int>(s)) : std::string(name);
}
