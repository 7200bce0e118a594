// The detail panel's numbers: plain counts and the elapsed time as m:ss.fff.
#include "game/DetailResultWindow.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/ui/Text.h"

namespace {

// Checks the texts of the detail panel, first through FormatElapsed() alone, then through a
// component wired to five Text objects. SetTexts() and SetPanel() come first, because
// SetDetailResult() and WindowShowHide() act on the objects they hand over.
TEST(DetailResultWindowTest, ElapsedTimeIsMinutesSecondsAndMilliseconds) {
    struct Case {
        int ms;
        const char* shown;
    };
    // Minutes are not carried into hours, so 3600000 ms reads 60:00.000. For 61005 ms the rest
    // after one minute is 1 s and 5 ms, padded to 01 and 005.
    const Case cases[] = {{0, "0:00.000"},      {83456, "1:23.456"},    {999, "0:00.999"}, {59999, "0:59.999"},
                          {60000, "1:00.000"}, {61005, "1:01.005"}, {3600000, "60:00.000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(DetailResultWindow::FormatElapsed(c.ms), c.shown);
    }
}

TEST(DetailResultWindowTest, SetDetailResultFillsEveryValueAndShowHideUsesThePanel) {
    engine::HeadlessRunner runner;
    engine::GameObject* root = engine::GameObject::Create("Detail");
    engine::GameObject* panel = engine::GameObject::Create("Panel", root);
    engine::Text* texts[5];
    for (engine::Text*& t : texts)
        t = engine::GameObject::Create("Value", panel)->AddComponent<engine::Text>();
    auto* w = root->AddComponent<DetailResultWindow>();
    // The order is fixed: clicks, time, gems, mines, exploded mines.
    w->SetTexts(texts[0], texts[1], texts[2], texts[3], texts[4]);
    w->SetPanel(panel);

    StageResultInfo pr;
    pr.clickCount_ = 23;
    pr.elapsTick_ = 0;
    pr.findGem_ = 1234;  // plain decimal, no separators
    pr.findMine_ = 0;
    pr.explodeMine_ = 3;
    w->SetDetailResult(pr);
    const char* want[] = {"23", "0:00.000", "1234", "0", "3"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(texts[i]->text(), want[i]) << i;

    // Hiding switches off the panel only; the root that carries the component stays active.
    w->WindowShowHide(false);
    EXPECT_FALSE(w->IsActive());
    EXPECT_TRUE(root->activeSelf());
    w->WindowShowHide(true);
    EXPECT_TRUE(w->IsActive());
}

}  // namespace
