// A profile that refuses every save (another program holds its lock) is told to the player once, on
// the screen that is up, and the banner goes again. DEEPFOLD_SHOTS=/dir keeps a picture of it.
#include <sqlite3.h>

#include "engine/core/GameObject.h"
#include "engine/platform/SqlitePrefsStore.h"
#include "engine/ui/Text.h"
#include "game/SaveRefusedNotice.h"
#include "tests/window/WindowFixture.h"

namespace {

class WindowSaveNoticeTest : public WindowFixture {};

TEST_F(WindowSaveNoticeTest, AProfileThatRefusesSavesIsToldOnceOnTheScreen) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((Profile() / engine::SqlitePrefsStore::kFileName).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    ASSERT_NO_FATAL_FAILURE(ReachMap());
    engine::GameObject* banner = engine::GameObject::Find("SaveNotice");
    ASSERT_NE(banner, nullptr) << "the first refused save shows the banner";
    const auto* sentence = banner->GetComponentInChildren<engine::Text>();
    ASSERT_NE(sentence, nullptr);
    EXPECT_EQ(sentence->text(), "Your progress cannot be saved.\r\nThis session will not be kept.");
    ASSERT_NO_FATAL_FAILURE(Shot("save-refused-notice"));

    StepFor(SaveRefusedNotice::kShowSeconds + 0.5);
    EXPECT_EQ(engine::GameObject::Find("SaveNotice"), nullptr) << "it goes after a few seconds";
    Manager()->Player().AddGold(10);  // refused again
    StepFor(1);
    EXPECT_EQ(engine::GameObject::Find("SaveNotice"), nullptr) << "once a run is enough";

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

}  // namespace
