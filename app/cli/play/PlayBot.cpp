#include "app/cli/play/PlayBot.h"

#include <algorithm>
#include <array>

namespace cli {
namespace {

enum class Known : int { Unknown = 0, Safe = 1, Mine = 2 };

// Some of a cell's eight neighbours. On the stack: a move asks for them thousands of times.
class Neighbours {
public:
    void push_back(IntTwo c) { cells_[count_++] = c; }
    const IntTwo* begin() const { return cells_.data(); }
    const IntTwo* end() const { return cells_.data() + count_; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    std::array<IntTwo, 8> cells_{};
    std::size_t count_ = 0;
};

struct Grid {
    // Around one cell: its closed neighbours, and of those the proven mines and the still unknown.
    struct Tally {
        int closed = 0;
        int mines = 0;
        int unknown = 0;
    };

    const BotView& view;
    std::vector<Known> known;
    std::vector<Tally> tallies;  // by cell, once Settle has run; every choice reads them many times

    explicit Grid(const BotView& v) : view(v), known(static_cast<std::size_t>(v.Width() * v.Height()), Known::Unknown) {}
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x * view.Height() + y); }
    Known& At(int x, int y) { return known[Index(x, y)]; }
    const Tally& TallyAt(int x, int y) const { return tallies[Index(x, y)]; }

    // After the deductions, which are all that changes what is known. Only the hints are read.
    void Settle() {
        tallies.assign(known.size(), Tally{});
        for (int x = 0; x < view.Width(); ++x)
            for (int y = 0; y < view.Height(); ++y) {
                if (!view.At(x, y).open || view.At(x, y).hint == 0)
                    continue;
                Tally& t = tallies[Index(x, y)];
                for (const IntTwo& c : ClosedAround(x, y)) {
                    ++t.closed;
                    if (At(c.x, c.y) == Known::Mine)
                        ++t.mines;
                    else if (At(c.x, c.y) == Known::Unknown)
                        ++t.unknown;
                }
            }
    }

    // The closed cells around an open one (the hint counts them; open cells hold nothing).
    Neighbours ClosedAround(int x, int y) const {
        Neighbours around;
        for (int j = y - 1; j <= y + 1; ++j)
            for (int i = x - 1; i <= x + 1; ++i) {
                if ((i == x && j == y) || !view.InBoard(i, j))
                    continue;
                const BotView::Slot& s = view.At(i, j);
                if (s.present && !s.open)
                    around.push_back({i, j});
            }
        return around;
    }
};

bool Contains(const std::vector<IntTwo>& list, int x, int y) {
    return std::any_of(list.begin(), list.end(), [&](const IntTwo& c) { return c.x == x && c.y == y; });
}

// What the hints prove: a positive hint has no mine around it; a negative one has exactly that
// many, which settles its other cells once enough are known.
void Deduce(Grid& g) {
    const BotView& v = g.view;
    for (int x = 0; x < v.Width(); ++x)
        for (int y = 0; y < v.Height(); ++y)
            if (v.At(x, y).open && v.At(x, y).hint > 0)
                for (const IntTwo& c : g.ClosedAround(x, y))
                    g.At(c.x, c.y) = Known::Safe;
    bool changed = true;
    while (changed) {
        changed = false;
        for (int x = 0; x < v.Width(); ++x)
            for (int y = 0; y < v.Height(); ++y) {
                const BotView::Slot& s = v.At(x, y);
                if (!s.open || s.hint >= 0)
                    continue;
                const int need = -s.hint;
                int mines = 0;
                Neighbours open;
                for (const IntTwo& c : g.ClosedAround(x, y)) {
                    if (g.At(c.x, c.y) == Known::Mine)
                        ++mines;
                    else if (g.At(c.x, c.y) == Known::Unknown)
                        open.push_back(c);
                }
                if (open.empty())
                    continue;
                Known settle = Known::Unknown;
                if (mines == need)
                    settle = Known::Safe;
                else if (mines + static_cast<int>(open.size()) == need)
                    settle = Known::Mine;
                if (settle == Known::Unknown)
                    continue;
                for (const IntTwo& c : open)
                    g.At(c.x, c.y) = settle;
                changed = true;
            }
    }
}

double GemChance(Grid& g, int x, int y) {
    const BotView& v = g.view;
    double best = 0;
    for (int j = y - 1; j <= y + 1; ++j)
        for (int i = x - 1; i <= x + 1; ++i) {
            if ((i == x && j == y) || !v.InBoard(i, j) || !v.At(i, j).open || v.At(i, j).hint <= 0)
                continue;
            best = std::max(best, static_cast<double>(v.At(i, j).hint) / static_cast<double>(g.TallyAt(i, j).closed));
        }
    return std::min(best, 1.0);
}

double MineRisk(Grid& g, int x, int y) {
    switch (g.At(x, y)) {
    case Known::Safe: return 0;
    case Known::Mine: return 1;
    case Known::Unknown: break;
    }
    const BotView& v = g.view;
    double risk = -1;
    for (int j = y - 1; j <= y + 1; ++j)
        for (int i = x - 1; i <= x + 1; ++i) {
            if ((i == x && j == y) || !v.InBoard(i, j) || !v.At(i, j).open || v.At(i, j).hint >= 0)
                continue;
            const Grid::Tally& t = g.TallyAt(i, j);
            if (t.unknown > 0)
                risk = std::max(risk, static_cast<double>(-v.At(i, j).hint - t.mines) / t.unknown);
        }
    return risk < 0 ? PlayBot::kUnknownMineRisk : std::clamp(risk, 0.0, 1.0);
}

// With the flag and the switch, mines the goal wants are marked and then set off together: a mine
// stepped on costs clicks, the switch does not. Marks beyond what the goal wants gain nothing.
std::optional<PlayBot::Choice> CollectMines(const BotView& view, Grid& g, const std::vector<IntTwo>& refused,
                                            bool switchRefused) {
    if (view.minesWanted <= 0 || !view.BarHolds(ItemID::Item_ID_Check) || !view.BarHolds(ItemID::Item_ID_Explode))
        return std::nullopt;
    int marked = 0;
    for (int x = 0; x < view.Width(); ++x)
        for (int y = 0; y < view.Height(); ++y)
            if (view.At(x, y).present && view.At(x, y).checked)
                ++marked;
    if (marked < view.minesWanted)
        for (int y = view.Height() - 1; y >= 0; --y)
            for (int x = 0; x < view.Width(); ++x)
                if (view.Clickable(x, y) && !Contains(refused, x, y) && g.At(x, y) == Known::Mine)
                    return PlayBot::Choice{PlayBot::Move::Flag, x, y, 1, GemChance(g, x, y)};
    if (marked > 0 && !switchRefused)
        return PlayBot::Choice{PlayBot::Move::Switch, 0, 0, 0, 0};
    return std::nullopt;
}

// What the tutorial's step asks for, or none when it takes whatever the player does.
std::optional<PlayBot::Choice> FollowGuide(const BotView& view, Grid& g, const std::vector<IntTwo>& refused) {
    using Event = TutorialData::NextStepEvent;
    const BotView::Guide& guide = *view.guide;
    if (guide.ends == Event::NSE_CellClick && view.InBoard(guide.finger.x, guide.finger.y)) {
        const int x = guide.finger.x, y = guide.finger.y;
        if (!Contains(refused, x, y))
            return PlayBot::Choice{PlayBot::Move::Press, x, y, MineRisk(g, x, y), GemChance(g, x, y)};
        // The board would not take the cell the step wants (a monster on it): the step cannot end.
        if (guide.skipShown)
            return PlayBot::Choice{PlayBot::Move::Skip};
    }
    if (guide.ends == Event::NSE_UseItem) {
        if (view.BarHolds(guide.item))
            return PlayBot::Choice{PlayBot::Move::Item, 0, 0, 0, 0, guide.item};
        // Without the item the step cannot end, but it can be skipped.
        if (guide.skipShown)
            return PlayBot::Choice{PlayBot::Move::Skip};
    }
    if (guide.nextShown)
        return PlayBot::Choice{PlayBot::Move::Next};
    if (guide.ends == Event::NSE_AutoOpenCell || guide.ends == Event::NSE_NextButton)
        return PlayBot::Choice{PlayBot::Move::Wait};
    return std::nullopt;
}

}  // namespace

std::optional<PlayBot::Choice> PlayBot::Choose(const BotView& view, const std::vector<IntTwo>& refused,
                                               bool switchRefused, Style style) {
    Grid g(view);
    Deduce(g);
    g.Settle();
    if (view.guide)
        if (auto guided = FollowGuide(view, g, refused))
            return guided;
    // A selected item would aim the next press (the flag marks instead of opening): put it back.
    if (view.selected != ItemID::Item_ID_None)
        return Choice{Move::Item, 0, 0, 0, 0, view.selected};
    const bool tapMines = style == Style::TapMines;
    if (!tapMines)
        if (auto collect = CollectMines(view, g, refused, switchRefused))
            return collect;
    std::optional<Choice> best;
    auto better = [&](const Choice& c) {
        if (!best)
            return true;
        // A proven mine first while the goal wants mines (or the style taps them); otherwise the least risk, then the
        // likeliest gem. Ties keep the first in reading order (top row first).
        const bool wantMine = tapMines || view.minesWanted > 0;
        const bool cMine = c.mineRisk >= 1, bMine = best->mineRisk >= 1;
        if (wantMine && cMine != bMine)
            return cMine;
        if (c.mineRisk != best->mineRisk)
            return c.mineRisk < best->mineRisk;
        return c.gemChance > best->gemChance;
    };
    for (int y = view.Height() - 1; y >= 0; --y)
        for (int x = 0; x < view.Width(); ++x) {
            if (!view.Clickable(x, y) || Contains(refused, x, y))
                continue;
            const Choice c{Move::Press, x, y, MineRisk(g, x, y), GemChance(g, x, y)};
            if (better(c))
                best = c;
        }
    // Stuck on a step: a player would skip the rest of the tutorial.
    if (!best && view.guide && view.guide->skipShown)
        return Choice{Move::Skip};
    return best;
}

}  // namespace cli
