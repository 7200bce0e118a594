/*
 * Serves preferences from an in-memory map and records each change in a pending batch until it is
 * committed to the store. The state is a service of the current engine, loaded from the store when
 * first used. Set and delete calls update both the map and the batch, so reads see unsaved changes
 * at once. Save and the outermost EndTransaction pass the batch to the store, and it is emptied
 * only if the store accepts it. Access to the values is guarded by the state's mutex, which Commit
 * and Load do not take themselves.
 */
#include "engine/platform/PlayerPrefs.h"

#include <cassert>
#include <mutex>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// One engine's preferences: its def's store, read when the game first asks.
struct State {
    explicit State(Engine& e) {
        store = e.def().store ? std::move(e.def().store) : std::make_shared<MemoryPrefsStore>();
        Load();
    }
    // Starts afresh from the store: unsaved changes are dropped and any open transaction is
    // forgotten, which is also what UseStore causes.
    void Load() {
        values.clear();
        for (auto& [k, v] : store->LoadAll())
            values.emplace(k, std::move(v));
        pending.clear();
        clearPending = false;
        transactionDepth = 0;
        refused = 0;
    }

    std::mutex mutex;
    std::shared_ptr<PrefsStore> store;  // never null
    std::map<std::string, PrefValue, std::less<>> values;
    PrefsStore::Changes pending;
    bool clearPending = false;
    int transactionDepth = 0;  // > 0: Save() waits for the outermost EndTransaction()
    int refused = 0;           // commits the store refused
};

State& S() { return Engine::Required("PlayerPrefs").Service<State>(); }

void Set(std::string_view key, PrefValue value) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    std::string k(key);
    s.values[k] = value;
    // One entry per key, so the last change wins: setting a key to 1, then 2, commits only 2.
    s.pending[std::move(k)] = std::move(value);
}

template <class T>
T Get(std::string_view key, T defaultValue) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end())
        return defaultValue;
    // No conversion between kinds: an int read as a float gives the default.
    if (const T* v = std::get_if<T>(&it->second))
        return *v;
    return defaultValue;
}

}  // namespace

void PlayerPrefs::UseStore(std::unique_ptr<PrefsStore> store) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.store = std::move(store);
    s.Load();
}

// The caller does not own the store, and UseStore may destroy it.
PrefsStore& PlayerPrefs::Store() { return *S().store; }

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (auto it = s.values.find(key); it != s.values.end())
        s.values.erase(it);
    // Recorded even when the key is not in memory; it also replaces an unsaved value for that key.
    s.pending[std::string(key)] = std::nullopt;
}

void PlayerPrefs::DeleteAll() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    // Earlier changes are pointless once everything is cleared. Later ones collect anew and are
    // applied after the clearing.
    s.pending.clear();
    s.clearPending = true;
}

namespace {

// The caller holds the mutex. With nothing to write it succeeds without calling the store.
bool Commit(State& s) {
    if (s.pending.empty() && !s.clearPending)
        return true;
    if (!s.store->Commit(s.pending, s.clearPending)) {
        ++s.refused;
        return false;
    }
    s.pending.clear();
    s.clearPending = false;
    return true;
}

}  // namespace

bool PlayerPrefs::Save() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.transactionDepth > 0 || Commit(s);
}

void PlayerPrefs::BeginTransaction() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    ++s.transactionDepth;
}

bool PlayerPrefs::EndTransaction() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    assert(s.transactionDepth > 0 && "EndTransaction without BeginTransaction");
    // With two open, the first end goes from 2 to 1 and returns true without writing; the second
    // reaches 0 and commits.
    return --s.transactionDepth > 0 || Commit(s);
}

bool PlayerPrefs::HasUnsavedChanges() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return !s.pending.empty() || s.clearPending;
}

int PlayerPrefs::RefusedSaves() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.refused;
}

std::map<std::string, PrefValue> PlayerPrefs::All() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Copied by range because the internal map has another comparator and is thus another type.
    return {s.values.begin(), s.values.end()};
}

}  // namespace engine
