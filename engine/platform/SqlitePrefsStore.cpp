#include "engine/platform/SqlitePrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Calendar.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Marks the file as ours ("DfPr"), so another program's database is never taken for a profile.
constexpr int kApplicationId = 0x44665072;
constexpr int kSchemaVersion = 1;

// The value column has no declared type, so SQLite keeps each value's own kind: INTEGER for ints,
// REAL for floats, TEXT for strings. SQLite has no NaN (it stores NULL), so NULL stands for a NaN float.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value);"
    "PRAGMA application_id = 1147555954;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1147555954);

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::string Stamp(const DateTime& t) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

bool IsBrokenCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// One statement's single text result, or none on an error (rc tells which).
std::optional<std::string> QueryText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return std::nullopt;
    std::optional<std::string> out;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        out = text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out = std::string();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return out;
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore() : SqlitePrefsStore(Application::PersistentDataPath()) {}

SqlitePrefsStore::SqlitePrefsStore(fs::path folder) : folder_(std::move(folder)), path_(folder_ / kFileName) {
    // Every folder made here is synced into its parent, so the profile is found after a power loss.
    std::error_code ec;
    fs::path existing = folder_;  // the nearest folder that is already there ("" for none)
    while (!existing.empty() && !fs::exists(existing, ec))
        existing = existing.parent_path() == existing ? fs::path() : existing.parent_path();
    if (fs::create_directories(folder_, ec)) {
        for (fs::path made = folder_; made != existing && !made.empty(); made = made.parent_path())
            SyncFolder(made.has_parent_path() ? made.parent_path() : fs::path("."));
    }
    if (ec) {
        Debug::LogError("Preference store: cannot make the folder '" + folder_.string() + "': " + ec.message());
        return;
    }
    bool created = false;
    std::string why;
    OpenResult result = OpenAndCheck(created, why);
    if (result == OpenResult::Broken) {
        Close();
        if (!MoveAside(why))
            return;  // it said why
        result = OpenAndCheck(created, why);
    }
    if (result != OpenResult::Ok) {
        Close();
        Debug::LogError("Preference store '" + path_.string() + "' cannot be used (" + why +
                        "); nothing will be saved this run");
        return;
    }
    // SQLite syncs the folder for the journal files it creates, not for the database file itself.
    if (created)
        SyncFolder(folder_);
}

SqlitePrefsStore::~SqlitePrefsStore() { Close(); }

SqlitePrefsStore::OpenResult SqlitePrefsStore::OpenAndCheck(bool& created, std::string& why) {
    std::error_code ec;
    const bool existed = fs::exists(path_, ec);
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return IsBrokenCode(code) ? OpenResult::Broken : OpenResult::Unavailable;
    };
    if (rc != SQLITE_OK)
        return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    // Another process (a tool beside the game) may hold the lock for a moment: wait rather than fail.
    sqlite3_busy_timeout(db_, 2000);
    // Until the file proves sound, closing must not checkpoint or delete its log: a broken store
    // is kept aside exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    auto check = QueryText(db_, "PRAGMA integrity_check", rc);
    if (!check)
        return fail(rc);
    if (*check != "ok") {
        // A finding may run over lines; the message stays one.
        std::string findings = *check;
        for (std::size_t at = findings.find('\n'); at != std::string::npos; at = findings.find('\n', at))
            findings.replace(at, 1, "; ");
        why = "integrity check: " + findings;
        return OpenResult::Broken;
    }
    const auto appId = QueryText(db_, "PRAGMA application_id", rc);
    const auto version = appId ? QueryText(db_, "PRAGMA user_version", rc) : std::nullopt;
    const auto objects = version ? QueryText(db_, "SELECT count(*) FROM sqlite_schema", rc) : std::nullopt;
    const auto columns = objects ? QueryText(db_,
                                             "SELECT group_concat(name || ':' || type || ':' || \"notnull\" || ':' || "
                                             "pk, ',') FROM pragma_table_info('prefs')",
                                             rc)
                                 : std::nullopt;
    if (!columns)
        return fail(rc);
    const bool empty = *objects == "0" && *appId == "0" && *version == "0";
    const bool ours = *appId == std::to_string(kApplicationId) && *version == std::to_string(kSchemaVersion) &&
                      *columns == "key:TEXT:1:1,value::0:0";
    if (!empty && !ours) {
        why = "not a preference store of this game";
        return OpenResult::Broken;
    }

    // WAL with synchronous=FULL: a commit appends its pages to the log and syncs that one file once,
    // and readers only ever see commits whose log frames are complete. The rollback journal would
    // sync the journal, the database and the folder on every commit instead.
    if (!Exec("PRAGMA journal_mode = WAL") || !Exec("PRAGMA synchronous = FULL"))
        return fail(sqlite3_errcode(db_));
    // A sync of a log that grows must also write the file's new size, a second flush. The log is
    // reused from its start after each checkpoint, so a small one (64 pages, a few dozen saves)
    // stops growing early in a run and from then on a save overwrites it in place: one flush.
    // (It is still deleted at close: a log kept beside a database copied back from a backup
    // would be replayed onto it.)
    Exec("PRAGMA wal_autocheckpoint = 64");
    if (empty && !Exec(kCreateSchema))
        return fail(sqlite3_errcode(db_));
    if (!Prepare())
        return fail(sqlite3_errcode(db_));
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    created = !existed;
    why.clear();
    return OpenResult::Ok;
}

bool SqlitePrefsStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool SqlitePrefsStore::Prepare() {
    auto prep = [&](const char* sql, sqlite3_stmt*& stmt) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK;
    };
    return prep("BEGIN IMMEDIATE", begin_) && prep("COMMIT", commit_) && prep("ROLLBACK", rollback_) &&
           prep("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                upsert_) &&
           prep("DELETE FROM prefs WHERE key = ?1", erase_) && prep("DELETE FROM prefs", clear_) &&
           prep("SELECT key, value FROM prefs", selectAll_);
}

void SqlitePrefsStore::Close() {
    for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &clear_, &selectAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqlitePrefsStore::MoveAside(const std::string& why) {
    const std::string base = path_.string() + ".broken-" + Stamp(Calendar::Now());
    std::error_code ec;
    std::string target = base;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    auto refuse = [&](const std::error_code& e) {
        Debug::LogError("Preference store '" + path_.string() + "' cannot be used (" + why +
                        ") and cannot be moved aside: " + e.message());
        return false;
    };
    // Its log files first: a log left behind would be replayed into the fresh store.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string side = path_.string() + suffix;
        if (fs::exists(side, ec)) {
            fs::rename(side, target + suffix, ec);
            if (ec)
                return refuse(ec);
        }
    }
    fs::rename(path_, target, ec);
    if (ec)
        return refuse(ec);
    SyncFolder(folder_);
    movedAside_ = target;
    Debug::LogError("Preference store '" + path_.string() + "' cannot be used (" + why + "); moved it to '" +
                    fs::path(target).filename().string() + "' and started a fresh profile");
    return true;
}

std::map<std::string, PrefValue> SqlitePrefsStore::LoadAll() {
    std::map<std::string, PrefValue> out;
    if (!db_)
        return out;
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        const auto* k = static_cast<const char*>(sqlite3_column_blob(selectAll_, 0));
        std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(selectAll_, 0)));
        switch (sqlite3_column_type(selectAll_, 1)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(selectAll_, 1);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                Debug::LogError("Preference store: the number under '" + key + "' is too large; skipped");
                break;
            }
            out.emplace(std::move(key), static_cast<int>(v));
            break;
        }
        case SQLITE_FLOAT:
            out.emplace(std::move(key), static_cast<float>(sqlite3_column_double(selectAll_, 1)));
            break;
        case SQLITE_NULL:
            out.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
            break;
        default: {  // TEXT, and BLOB from a hand-edited file: both read as bytes
            const auto* v = static_cast<const char*>(sqlite3_column_blob(selectAll_, 1));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(selectAll_, 1));
            out.emplace(std::move(key), std::string(v ? v : "", size));
            break;
        }
        }
    }
    if (rc != SQLITE_DONE)
        Debug::LogError("Preference store: reading '" + path_.string() + "' failed: " + sqlite3_errmsg(db_));
    sqlite3_reset(selectAll_);
    return out;
}

bool SqlitePrefsStore::Commit(const Changes& changes, bool clearFirst) {
    if (!db_) {
        Debug::LogError("Preference store '" + path_.string() + "' is not open; the save is refused");
        return false;
    }
    auto run = [](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    };
    bool ok = run(begin_);
    if (ok && clearFirst)
        ok = run(clear_);
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* stmt = value ? upsert_ : erase_;
        sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (value) {
            if (const int* i = std::get_if<int>(&*value))
                sqlite3_bind_int64(stmt, 2, *i);
            else if (const float* f = std::get_if<float>(&*value); f && !std::isnan(*f))
                sqlite3_bind_double(stmt, 2, *f);
            else if (f)
                sqlite3_bind_null(stmt, 2);
            else {
                const auto& s = std::get<std::string>(*value);
                sqlite3_bind_text64(stmt, 2, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        ok = run(stmt);
    }
    if (ok)
        ok = run(commit_);
    if (!ok) {
        Debug::LogError("Preference store: saving to '" + path_.string() + "' failed: " + sqlite3_errmsg(db_));
        if (!sqlite3_get_autocommit(db_))
            run(rollback_);
    }
    return ok;
}

}  // namespace engine
