// Where the preference store keeps its values between runs: memory here, SQLite on a device.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

class PrefsStore {
public:
    // A key mapped to nothing is to be deleted.
    using Changes = std::map<std::string, std::optional<PrefValue>>;

    virtual ~PrefsStore() = default;
    // Every stored value (called once, when the store is put in use).
    virtual std::map<std::string, PrefValue> LoadAll() = 0;
    // Applies all changes as one step: afterwards the store holds all of them or none.
    // `clearFirst` removes every stored key before the changes are applied.
    virtual bool Commit(const Changes& changes, bool clearFirst) = 0;
};

// Keeps the values for the life of the process; for tests, tools and `--memory` profiles.
class MemoryPrefsStore final : public PrefsStore {
public:
    std::map<std::string, PrefValue> LoadAll() override { return values_; }
    bool Commit(const Changes& changes, bool clearFirst) override;
    const std::map<std::string, PrefValue>& Values() const { return values_; }

private:
    std::map<std::string, PrefValue> values_;
};

}  // namespace engine
