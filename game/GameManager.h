// The one application-wide controller: survives every scene, owns the data tables and the settings.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "tables/TableManager.h"

class GameManager : public engine::Component {
public:
    // The device settings, stored apart from the save data.
    struct Settings {
        int defaultLanguage_ = 1;
        int language_ = 0;  // text-table language code; 0 = not chosen yet
        bool soundFx_ = true;
        bool music_ = true;
        std::int64_t savedTime_ = 0;  // packed date of the last cloud save; 0 = never
        bool iCloudSave_ = true;
    };

    // The live manager: found in the loaded scenes, or created as "Game Manager". Needs an engine.
    static GameManager* Instance();

    // The logger's external sink: the line goes to the engine's debug log at information level.
    static void WriteLog(const std::string& msg);

    Settings settings;

    TableManager& Tables() { return tableManager_; }
    const LanguageTable& LanguageTbl() const { return tableManager_.LanguageTbl(); }
    const TextManager& TextMng() const { return tableManager_.TextMng(); }

protected:
    void Awake() override;
    void Start() override;

private:
    static engine::WeakRef<GameManager> instance_;
    static std::recursive_mutex GameManagerLock;  // recursive: creating one runs its Awake

    TableManager tableManager_;
};
