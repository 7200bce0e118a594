// The one list of picture names: every name once, and the names the game's lookups expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "scenes/SpriteNames.h"

namespace {

// Checks the sprite name lists by themselves, with no game started: the full list has no repeats
// and holds a sample of required names, and number pictures begin with digits up to a marker
// letter.
TEST(SpriteNamesTest, EveryNameOnceAndNoneEmpty) {
    const std::vector<std::string> all = SpriteNames::All();
    const std::set<std::string> unique(all.begin(), all.end());
    EXPECT_EQ(unique.size(), all.size());
    EXPECT_EQ(unique.count(""), 0u);
    for (const char* name : {"cell_closed", "cell_open", "cell_empty", "gem", "mine", "error", "hint_gem_1",
                             "hint_gem_8", "hint_mine_1", "hint_mine_8", "50f", "100f", "8192f", "2f", "2x", "8x",
                             "1m", "5m", "cellback_lt", "cellback_rb"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(unique.count(name), 1u);
    }
}

TEST(SpriteNamesTest, NumberPicturesCarryTheMarkerTheirLookupReads) {
    // In "50f" the marker is found at index 2, leaving "50" as the digits.
    for (const auto& [list, marker] : {std::pair{SpriteNames::ScoreAdds(), 'f'}, std::pair{SpriteNames::ScoreMultipliers(), 'x'},
                                       std::pair{SpriteNames::ClickLosses(), 'm'}}) {
        for (const std::string& name : list) {
            SCOPED_TRACE(name);
            const std::size_t at = name.find(marker);
            ASSERT_NE(at, std::string::npos);
            // A marker at index 0 would leave no number, and the digit check below would pass on
            // the empty range.
            EXPECT_GT(at, 0u);
            EXPECT_TRUE(std::all_of(name.begin(), name.begin() + static_cast<long>(at), ::isdigit));
        }
    }
}

}  // namespace
