// The one application-wide controller: survives every scene, owns the data tables and the settings.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tables/TableManager.h"
#include "util/SingletonComponent.h"

class GameManager : public SingletonComponent<GameManager> {
public:
    static constexpr std::string_view singletonObjectName = "Game Manager";

    // The device settings, stored apart from the save data.
    struct Settings {
        int defaultLanguage_ = 1;
        int language_ = 0;  // text-table language code; 0 = not chosen yet
        bool soundFx_ = true;
        bool music_ = true;
        std::int64_t savedTime_ = 0;  // packed date of the last cloud save; 0 = never
        bool iCloudSave_ = true;
    };

    // The logger's external sink: the line goes to the engine's debug log at information level.
    static void WriteLog(const std::string& msg);

    Settings settings;

    TableManager& Tables() { return tableManager_; }
    const LanguageTable& LanguageTbl() const { return tableManager_.LanguageTbl(); }
    const TextManager& TextMng() const { return tableManager_.TextMng(); }

protected:
    void OnAwake() override;
    void Start() override;

private:
    TableManager tableManager_;
};
