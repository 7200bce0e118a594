// The save/load controller beside the game manager: builds, writes, reads and applies the save's
// JSON texts in the preference store, and the whole-save and key/value copies in the cloud.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/platform/PrefsStore.h"

namespace larkspur::fennel::api {
class CloudSync;
}

class LoadSave : public engine::Component {
public:
    using Json = nlohmann::ordered_json;
    using CloudCompleteHandler = std::function<void()>;
    // What a stored key of the save must hold: a non-empty text, and for the JSON keys that shape.
    enum class Shape : int { Text = 0, Object = 1, Array = 2 };

    // The seconds between two looks at whether the cloud service has answered.
    static constexpr double kCloudWaitStep = 0.5;

    ~LoadSave() override;

    // Forgets the held dictionary, both flags and both callbacks.
    void Init();

    // Start-up: reads the stored texts into the held dictionary and applies them, or writes a fresh
    // save of the defaults when there is none. A stored key that cannot be read is copied aside
    // under "KEY.damaged-YYYYMMDD-HHMMSS" and only its own part starts from the defaults.
    void LoadFromLocalFile();
    // What the last local load found unreadable and kept aside, as one line; empty when all was read.
    const std::string& DamageNotice() const { return damageNotice_; }
    // The full local save: every key in one store transaction. Refused while busy.
    void SaveToLocalFile();
    // Applies the held dictionary; false when there is none or it has no "player".
    bool LoadGameData();
    // Rebuilds the held dictionary from the game's state (nothing is written).
    void SaveGameData();

    // The steps of those.
    void LoadStageFromLocalFile();
    void LoadStageFromLocalFile(const std::map<std::string, engine::PrefValue>& stored);
    void LoadStageRecords();
    void LoadItems();
    void LoadQuest();
    void AddStageUnit();
    Json PlayerItemListToList() const;

    // The group number n of a key "stagelist" + n as the game writes it (no sign, no leading zero).
    static std::optional<std::int64_t> StageGroupOf(std::string_view key);

    // Writes the JSON text of an object or array under `key` and flushes the store.
    static void SavePartDataToLocalFile(std::string_view key, const Json& dicOrList);

    // Mirrors one value to the key/value cloud store while the cloud-save setting is on.
    static void SaveToICloud(std::string_view key, std::int64_t value);
    static void SaveToICloud(std::string_view key, int value) { SaveToICloud(key, std::int64_t{value}); }
    static void SaveToICloud(std::string_view key, double value);
    static void SaveToICloud(std::string_view key, bool value);
    static void SaveToICloud(std::string_view key, std::string_view value);
    static void SaveToICloud(std::string_view key, const char* value) { SaveToICloud(key, std::string_view(value)); }
    // An object or array, as its JSON text.
    static void SaveToICloud(std::string_view key, const Json& value);

    // Starts the key/value cloud store and listens to its changes.
    void InitICloudStorage();
    // Applies one key that another device changed.
    void OnICloudValueChanged(const std::string& key);

    // The controller's half of the whole-save transfer. LoadFromCloud: false when busy.
    bool LoadFromCloud();
    // The whole-save text to upload; none when busy.
    std::optional<std::string> SaveToCloud();
    // Replaces the held dictionary by the downloaded text when it is a JSON object, else by none.
    void SetUserData(std::string_view jsonData);
    // Forgets the held dictionary, so that a download without data applies nothing.
    void DropUserData() { savedUserDataDic_.reset(); }

    bool RequestData() const { return requestData_; }
    bool CompleteData() const { return completeData_; }
    // The cloud service has answered.
    void SetCompleteData(bool done) { completeData_ = done; }
    void SetLoadCompleteHandler(CloudCompleteHandler h) { loadCompleteHandler_ = std::move(h); }
    void SetSaveCompleteHandler(CloudCompleteHandler h) { saveCompleteHandler_ = std::move(h); }
    // Key → JSON text, in the order the keys were put in; none before the first load or save.
    const std::optional<Json>& SavedUserDataDic() const { return savedUserDataDic_; }
    // Gives up a cloud transfer that can no longer finish (the application is ending).
    void AbandonTransfer();

protected:
    void OnDestroy() override;

private:
    engine::Routine WaitCloudSave();
    engine::Routine WaitCloudLoad();
    // Holds the stored text under `key` (with `hold`) when it has the shape; an unreadable value is
    // noted for SetAsideDamaged. False when absent or unreadable.
    bool TakeLocalText(const std::map<std::string, engine::PrefValue>& stored, const std::string& key, Shape shape,
                       bool hold);
    void SetAsideDamaged();
    void Unsubscribe();

    std::optional<Json> savedUserDataDic_;  // an object of texts when present
    bool requestData_ = false;   // a load, save or cloud transfer is in progress
    bool completeData_ = false;  // the cloud service has answered
    struct Damaged {
        std::string key;
        std::string why;
        engine::PrefValue value;
    };
    std::vector<Damaged> damaged_;  // found by the local load in progress
    std::string damageNotice_;
    CloudCompleteHandler loadCompleteHandler_;
    CloudCompleteHandler saveCompleteHandler_;
    std::optional<std::uint64_t> cloudSubscription_;   // our listener on the cloud store's changes
    engine::WeakRef<larkspur::fennel::api::CloudSync> subscribedCloud_;  // the store it listens to
};
