// The SQLite preference store: kinds survive a reopen, commits are whole, broken files are kept aside.
#include "engine/platform/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Calendar.h"
#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, PrefValue>;

// Binary mode keeps line ends and zero bytes as they are. A file that cannot be opened gives an
// empty string rather than a failure, so a comparison with known content catches a missing file
// too.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces what was there and writes by the string's length, so zero bytes inside the text reach
// the file. The folder must exist already: opening a stream makes no folders.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs statements on a plain SQLite connection, without going through the store, so that a test
// can leave a database the store did not make. The ASSERT ends this helper alone; the calling test
// goes on after it.
void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class SqlitePrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty path means no folder was made. A fatal failure here keeps the test body from
        // running, which would otherwise work on a bare file name in the current directory.
        ASSERT_FALSE(dir_.Path().empty());
        // The fixed clock makes the names of files moved aside predictable: 2026-12-23 14:15:03
        // becomes 20261223-141503, and the last field, 250, does not show in it.
        Calendar::SetFixed({2026, 12, 23, 14, 15, 3, 250});
    }

    fs::path File() const { return dir_.Path() / SqlitePrefsStore::kFileName; }
    // Every file in the folder but the store's own, by name.
    std::vector<std::string> Others() const {
        std::vector<std::string> names;
        // The store's own log is left out by its exact name, so the log of a file moved aside,
        // which also ends in -wal, is still listed.
        for (const auto& e : fs::directory_iterator(dir_.Path())) {
            const std::string n = e.path().filename().string();
            // The shared-memory index of a log is rebuilt from the log; whether one was left is SQLite's business.
            if (n != "prefs.sqlite3" && n != "prefs.sqlite3-wal" && !n.ends_with("-shm"))
                names.push_back(n);
        }
        // A directory is walked in no fixed order; sorting lets the tests compare against a plain
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::TempFolder dir_{"prefs"};
};

TEST_F(SqlitePrefsStoreTest, EveryKindComesBackAsItWasAfterAReopen) {
    // The length is given because a string built from the bare literal would end at the zero byte
    // and hold just "a".
    std::string withNul("a\0b", 3);
    // 307200 bytes is more than the largest SQLite page, 65536 bytes, so this value has to spread
    // over several pages.
    const std::string big(300 * 1024, 'x');
    const Values written{
        {"int.min", std::numeric_limits<int>::min()},
        {"int.max", std::numeric_limits<int>::max()},
        {"int.zero", 0},
        {"float.tenth", 0.1f},
        {"float.negzero", -0.0f},
        {"float.inf", std::numeric_limits<float>::infinity()},
        {"float.tiny", std::numeric_limits<float>::denorm_min()},
        {"float.whole", 3.0f},  // stays a float, not an int
        {"text.empty", std::string()},
        {"text.digits", std::string("42")},  // stays a text, not a number
        {"text.utf8", std::string("\xEC\xA0\x9C\xEB\xAA\xA9 {\"gold\":3}")},
        {"text.nul", withNul},
        {"text.big", big},
    };
    {
        // The block ends this store before the next one opens, so what is read back comes from the
        // disk and not from a live object.
        SqlitePrefsStore store(dir_.Path());
        ASSERT_TRUE(store.IsOpen());
        PrefsStore::Changes changes;
        for (const auto& [k, v] : written)
            changes[k] = v;
        ASSERT_TRUE(store.Commit(changes, false));
    }
    SqlitePrefsStore reopened(dir_.Path());
    const Values read = reopened.LoadAll();
    ASSERT_EQ(read.size(), written.size());
    for (const auto& [k, v] : written) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(read.count(k));
        // The kind is checked before the value, so a float that came back as an int is reported as
        // a wrong kind.
        ASSERT_EQ(read.at(k).index(), v.index());
        EXPECT_EQ(read.at(k), v);
    }
    // -0.0f equals 0.0f, so the comparison in the loop would pass even if the sign were lost; the
    // sign bit has to be looked at by itself.
    EXPECT_TRUE(std::signbit(std::get<float>(read.at("float.negzero"))));
    EXPECT_EQ(std::get<std::string>(read.at("text.nul")).size(), 3u);
}

TEST_F(SqlitePrefsStoreTest, ANaNFloatIsKeptInsteadOfFailingTheSave) {
    {
        SqlitePrefsStore store(dir_.Path());
        // SQLite turns a NaN bound as a double into NULL. The second key shows that such a value
        // does not take the rest of its commit down with it.
        ASSERT_TRUE(store.Commit({{"volume", std::numeric_limits<float>::quiet_NaN()}, {"level", 3}}, false));
    }
    const Values read = SqlitePrefsStore(dir_.Path()).LoadAll();
    ASSERT_EQ(read.size(), 2u);
    // NaN is unequal to itself, so the maps cannot be compared whole as in the other tests; the
    // kind and the NaN are checked separately.
    ASSERT_TRUE(std::holds_alternative<float>(read.at("volume")));
    EXPECT_TRUE(std::isnan(std::get<float>(read.at("volume"))));
}

TEST_F(SqlitePrefsStoreTest, DeletesReplacementsAndClearFirstAreAppliedAsOneCommit) {
    SqlitePrefsStore store(dir_.Path());
    ASSERT_TRUE(store.Commit({{"a", 1}, {"b", 2}, {"c", 3}}, false));
    // A delete, a new key and a key that changes kind, together.
    ASSERT_TRUE(store.Commit({{"b", std::nullopt}, {"d", 4}, {"a", std::string("one")}, {"zz", std::nullopt}}, false));
    // From a=1, b=2, c=3 the commit drops b, adds d and turns a into a text, while deleting zz,
    // which was never there, is no error. A second store reads the result while the first is still
    // open, so the change must already be visible to another connection.
    EXPECT_EQ(SqlitePrefsStore(dir_.Path()).LoadAll(),
              (Values{{"a", std::string("one")}, {"c", 3}, {"d", 4}}));

    // With true the old keys go first and the changes are applied to the empty store: a, c and d
    // vanish, e is written, and the delete of c has nothing left to do.
    ASSERT_TRUE(store.Commit({{"e", 5.5f}, {"c", std::nullopt}}, true));
    EXPECT_EQ(SqlitePrefsStore(dir_.Path()).LoadAll(), (Values{{"e", 5.5f}}));
    // No changes at all still clears when the flag is set.
    ASSERT_TRUE(store.Commit({}, true));
    EXPECT_TRUE(SqlitePrefsStore(dir_.Path()).LoadAll().empty());
}

TEST_F(SqlitePrefsStoreTest, PlayerPrefsSavesThroughItAndANewRunReadsTheSave) {
    PlayerPrefs::UseStore(std::make_unique<SqlitePrefsStore>(dir_.Path()));
    PlayerPrefs::SetString("player", "{\"level\":60}");
    PlayerPrefs::SetInt("VolumeMusic", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Set after Save, so it exists only in memory; the change of store below must drop it and not
    // carry it into the new one.
    PlayerPrefs::SetInt("unsaved", 1);
    PlayerPrefs::UseStore(std::make_unique<SqlitePrefsStore>(dir_.Path()));
    EXPECT_EQ(PlayerPrefs::GetString("player"), "{\"level\":60}");
    EXPECT_EQ(PlayerPrefs::GetInt("VolumeMusic"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    // PlayerPrefs is static and outlives the test. Handing it a memory store makes it let go of
    // the file in the temporary folder before the file is read again.
    PlayerPrefs::UseStore(std::make_unique<MemoryPrefsStore>());
    EXPECT_TRUE(SqlitePrefsStore(dir_.Path()).LoadAll().empty());
}

TEST_F(SqlitePrefsStoreTest, ASoundStoreOpensQuietlyAndMakesItsFolder) {
    // Neither folder exists yet, so the store has to make both levels.
    const fs::path nested = dir_.Path() / "a" / "b";
    DebugLogCapture log;
    {
        SqlitePrefsStore store(nested);
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(store.Path(), nested / "prefs.sqlite3");
        ASSERT_TRUE(store.Commit({{"k", 1}}, false));
    }
    SqlitePrefsStore again(nested);
    EXPECT_FALSE(again.MovedAside());
    EXPECT_EQ(again.LoadAll(), (Values{{"k", 1}}));
    // The capture spans both openings: making a new store and finding a sound one must each log
    // nothing.
    EXPECT_TRUE(log.Lines().empty());
}

// What lies under the store's name at start, and whether its bytes stay exactly as found.
struct BrokenCase {
    const char* name;
    // Called with the store's path in an existing, empty folder; it leaves the broken file there
    // with no connection open on it.
    std::function<void(const fs::path& file)> make;
};

TEST_F(SqlitePrefsStoreTest, ABrokenFileIsMovedAsideWithTheTimeAndAFreshStoreTakesItsPlace) {
    // The cases go from plain bytes to a database that opens but is not the store's. The header
    // case passes 18 bytes: 15 letters, the written zero, 0x10 and the literal's own closing zero.
    const std::vector<BrokenCase> cases{
        {"text, not a database", [](const fs::path& f) { WriteBytes(f, "{\"player\":\"not sqlite\"}\n"); }},
        {"a few bytes of a database header", [](const fs::path& f) { WriteBytes(f, std::string("SQLite format 3\0\x10", 18)); }},
        {"another program's database",
         [](const fs::path& f) { Sql(f, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);"); }},
        {"the right table without our mark",
         [](const fs::path& f) { Sql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value);"); }},
        {"our mark on another table",
         [](const fs::path& f) {
             Sql(f, "CREATE TABLE prefs(k TEXT, v TEXT); PRAGMA application_id = 1147555954; PRAGMA user_version = 1;");
         }},
        {"damaged pages",
         [](const fs::path& f) {
             {
                 // A real store is filled and closed first, so its content is in the main file
                 // when the bytes are read below.
                 SqlitePrefsStore store(f.parent_path());
                 PrefsStore::Changes many;
                 // 300 texts of 900 bytes make about 270000 bytes, far past the range overwritten
                 // below.
                 for (int i = 0; i < 300; ++i)
                     many["key" + std::to_string(i)] = std::string(900, static_cast<char>('a' + i % 26));
                 ASSERT_TRUE(store.Commit(many, false));
             }
             std::string bytes = ReadBytes(f);
             ASSERT_GT(bytes.size(), 40000u);
             // Overwrites bytes 8192 to 20479. The start of the file, with its header and the
             // mark, stays intact, so the damage shows only when the later pages are examined.
             for (std::size_t i = 8192; i < 8192 + 3 * 4096; ++i)
                 bytes[i] = static_cast<char>(0xA5);
             WriteBytes(f, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This removes the folder itself as well, hence the next line; no case sees files of the
        // one before.
        fs::remove_all(dir_.Path());
        fs::create_directories(dir_.Path());
        c.make(File());
        // Written after make, because the damaged pages case runs a real store that uses this name
        // itself. SQLite looks for a log by the database's name, so one left behind would lie
        // beside the fresh store.
        WriteBytes(dir_.Path() / "prefs.sqlite3-wal", "junk that must not be replayed");
        const std::string before = ReadBytes(File());

        DebugLogCapture log;
        SqlitePrefsStore store(dir_.Path());
        const std::string aside = "prefs.sqlite3.broken-20261223-141503";
        // The fresh store's own files are filtered out by Others, so exactly the broken file and
        // its log may remain.
        EXPECT_EQ(Others(), (std::vector<std::string>{aside, aside + "-wal"}));
        ASSERT_TRUE(store.MovedAside());
        EXPECT_EQ(*store.MovedAside(), dir_.Path() / aside);
        EXPECT_EQ(ReadBytes(dir_.Path() / aside), before);
        EXPECT_EQ(ReadBytes(dir_.Path() / (aside + "-wal")), "junk that must not be replayed");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(aside), std::string::npos) << log.Lines()[0].text;

        // The fresh store works and is itself sound at the next start.
        ASSERT_TRUE(store.IsOpen());
        EXPECT_TRUE(store.LoadAll().empty());
        ASSERT_TRUE(store.Commit({{"saveddate", std::string("now")}}, false));
        // Drops the error line of the move, so the last check speaks for the second start alone.
        log.Clear();
        SqlitePrefsStore next(dir_.Path());
        EXPECT_FALSE(next.MovedAside());
        EXPECT_EQ(next.LoadAll(), (Values{{"saveddate", std::string("now")}}));
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(SqlitePrefsStoreTest, TwoBreaksInTheSameSecondKeepBothFiles) {
    DebugLogCapture log;
    WriteBytes(File(), "first");
    { SqlitePrefsStore store(dir_.Path()); }
    // The first store left a fresh database under the name; it makes way for the second broken
    // file. The clock has not moved, so the plain name is taken and the second file gets -2.
    fs::remove(File());
    WriteBytes(File(), "second");
    SqlitePrefsStore store(dir_.Path());
    EXPECT_EQ(Others(), (std::vector<std::string>{"prefs.sqlite3.broken-20261223-141503",
                                                  "prefs.sqlite3.broken-20261223-141503-2"}));
    EXPECT_EQ(ReadBytes(dir_.Path() / "prefs.sqlite3.broken-20261223-141503"), "first");
    EXPECT_EQ(ReadBytes(dir_.Path() / "prefs.sqlite3.broken-20261223-141503-2"), "second");
}

TEST_F(SqlitePrefsStoreTest, AnEmptyFileIsTakenAsAFreshStore) {
    // SQLite takes a file of zero length as a new, empty database, so there is nothing to keep
    // aside and nothing to report.
    WriteBytes(File(), "");
    DebugLogCapture log;
    SqlitePrefsStore store(dir_.Path());
    ASSERT_TRUE(store.IsOpen());
    EXPECT_FALSE(store.MovedAside());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(store.Commit({{"a", 1}}, false));
}

// A store that cannot be reached is not broken: it stays where it is, and nothing is saved over it.
TEST_F(SqlitePrefsStoreTest, AStoreThatCannotBeReachedIsLeftAloneAndRefusesSaves) {
    fs::create_directories(File());  // a folder where the file should be
    DebugLogCapture log;
    SqlitePrefsStore store(dir_.Path());
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.MovedAside());
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_TRUE(Others().empty());
    EXPECT_TRUE(store.LoadAll().empty());
    // One line for the failed opening; the refused commit below adds the second, so a lost save
    // does not pass silently.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(store.Commit({{"a", 1}}, false));
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace engine
