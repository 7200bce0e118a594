// The preference store on disk: one SQLite file in the profile folder, every Commit one durable transaction.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefsStore final : public PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens FOLDER/prefs.sqlite3, creating the folder and the file when missing. A file that is not
    // a sound store of ours (not a database, damaged, another schema) is moved aside to
    // "prefs.sqlite3.broken-YYYYMMDD-HHMMSS" and a fresh store takes its place. A file that cannot be
    // reached (locked by another process, no permission, I/O error) is left alone and the store
    // stays closed: it loads nothing and refuses every commit.
    SqlitePrefsStore();  // in Application::PersistentDataPath()
    explicit SqlitePrefsStore(std::filesystem::path folder);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    std::map<std::string, PrefValue> LoadAll() override;
    bool Commit(const Changes& changes, bool clearFirst) override;

    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }
    // Where a broken file found at opening was moved, if one was.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside_; }

private:
    enum class OpenResult : int { Ok = 0, Broken = 1, Unavailable = 2 };

    OpenResult OpenAndCheck(bool& created, std::string& why);
    bool Prepare();
    void Close();
    bool MoveAside(const std::string& why);
    bool Exec(const char* sql);

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::optional<std::filesystem::path> movedAside_;
    sqlite3* db_ = nullptr;
    // Prepared once, reused by every commit.
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
};

}  // namespace engine
