// The board's states, one per step of a turn; the value is also the state's slot in the manager.
#pragma once
#include <string>
#include <string_view>

enum class StageState : int {
    None = 0,
    Init = 1,
    ClickCountCheck = 2,
    OutOfMoves = 3,
    Tutorial = 4,
    InputWait = 5,
    ItemUse = 6,
    Open = 7,
    Delete = 8,
    MoveDown = 9,
    MonsterMove = 10,
    StageClearCheck = 11,
    CheckedCellOpen = 12,
    ScoreAddUp = 13,
    ResultCalc = 14,
    StateCountMax = 15
};

// The member's name ("InputWait"); empty for a value that is no member.
std::string_view Name(StageState s);
// The member's name, or the number for a value that is no member (for log lines).
std::string StateText(StageState s);
