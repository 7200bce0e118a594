// The preference store: typed values, and Save() as the only way values reach the store.
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A store that can be told to refuse commits, to show that nothing is lost when it does.
class FlakyStore final : public PrefsStore {
public:
    std::map<std::string, PrefValue> LoadAll() override { return mem.LoadAll(); }
    bool Commit(const Changes& changes, bool clearFirst) override {
        ++commits;
        return !refuse && mem.Commit(changes, clearFirst);
    }
    MemoryPrefsStore mem;
    bool refuse = false;
    int commits = 0;
};

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto store = std::make_unique<FlakyStore>();
        store_ = store.get();
        PlayerPrefs::UseStore(std::move(store));
    }
    void TearDown() override { PlayerPrefs::UseStore(std::make_unique<MemoryPrefsStore>()); }
    FlakyStore* store_ = nullptr;
};

TEST_F(PlayerPrefsTest, ValuesAreTypedAndDefaultWhenMissingOrOfAnotherKind) {
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetString("player", "{\"gold\":3}");
    PlayerPrefs::SetFloat("volume", 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("player"), "{\"gold\":3}");
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("player", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "dflt"), "dflt");
    PlayerPrefs::DeleteKey("level");
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}

TEST_F(PlayerPrefsTest, OnlySaveReachesTheStoreAndAReloadSeesIt) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    EXPECT_TRUE(store_->mem.Values().empty());
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(store_->mem.Values().size(), 2u);
    PlayerPrefs::DeleteKey("a");
    ASSERT_TRUE(PlayerPrefs::Save());

    // Opening the same store again (a new run) sees exactly what was saved.
    auto reopened = std::make_unique<FlakyStore>();
    reopened->mem = store_->mem;
    PlayerPrefs::SetInt("unsaved", 9);
    PlayerPrefs::UseStore(std::move(reopened));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
}

TEST_F(PlayerPrefsTest, ARefusedSaveKeepsTheChangesForTheNextOne) {
    PlayerPrefs::SetString("player", "x");
    store_->refuse = true;
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    store_->refuse = false;
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(std::get<std::string>(store_->mem.Values().at("player")), "x");
    const int commits = store_->commits;
    EXPECT_TRUE(PlayerPrefs::Save());  // nothing to write: the store is not asked
    EXPECT_EQ(store_->commits, commits);
}

TEST_F(PlayerPrefsTest, DeleteAllClearsTheStoreOnSave) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::Save();
    ASSERT_EQ(store_->mem.Values().size(), 1u);
    EXPECT_EQ(std::get<int>(store_->mem.Values().at("b")), 2);
}

TEST_F(PlayerPrefsTest, ATransactionTurnsEverySaveInsideItIntoOneCommitAtItsEnd) {
    PlayerPrefs::BeginTransaction();
    PlayerPrefs::SetInt("gold", 50);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::BeginTransaction();  // nested, as a purchase inside a sale
    PlayerPrefs::SetInt("items", 3);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::EndTransaction());
    EXPECT_EQ(store_->commits, 0);
    EXPECT_TRUE(PlayerPrefs::EndTransaction());
    EXPECT_EQ(store_->commits, 1);
    EXPECT_EQ(store_->mem.Values().size(), 2u);

    // A refused commit is reported by the end and loses nothing: the next Save() tries again.
    store_->refuse = true;
    PlayerPrefs::BeginTransaction();
    PlayerPrefs::SetInt("gold", 0);
    EXPECT_FALSE(PlayerPrefs::EndTransaction());
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    store_->refuse = false;
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(std::get<int>(store_->mem.Values().at("gold")), 0);
}

}  // namespace
}  // namespace engine
