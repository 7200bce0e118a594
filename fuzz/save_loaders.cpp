// libFuzzer target: any text as every stored save text, settings text, cloud answer and cloud-store
// notice, through the loaders, the refill check and a full save. A text with NUL bytes is split there
// and its parts go to the keys in turn, so a good profile can meet a bad item list.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/AdsManager.h"
#include "game/GameManager.h"
#include "game/LoadSave.h"
#include "game/SaveJson.h"
#include "services/api/CloudSync.h"
#include "util/LogWrapper.h"

namespace {

using larkspur::fennel::api::CloudSync;

struct World {
    engine::HeadlessRunner runner;
    engine::DebugLogCapture log;  // keeps the lines off the terminal; cleared every run
    GameManager* gm = nullptr;
    LoadSave* ls = nullptr;
};

World* world = nullptr;

const char* const kKeys[] = {"player", "itemlist", "quest", "stagelist0", "stagelist1", "settings"};

std::vector<std::string> Parts(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t nul = text.find('\0', start);
        parts.emplace_back(text.substr(start, nul == std::string_view::npos ? std::string_view::npos : nul - start));
        if (nul == std::string_view::npos)
            break;
        start = nul + 1;
    }
    return parts;
}

void Reset(GameManager& gm, LoadSave& ls) {
    gm.Player().Clear();
    gm.PlayerRecordList().clear();
    gm.PlayerItemList().clear();
    gm.QuestMng().Clear();
    gm.settings = GameManager::Settings{};
    ls.Init();
    engine::PlayerPrefs::DeleteAll();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::PlayerPrefs::UseStore(std::make_unique<engine::MemoryPrefsStore>());
    world = new World;
    engine::GameObject* o = engine::GameObject::Create("Game Manager");
    world->gm = o->AddComponent<GameManager>();
    world->ls = o->AddComponent<LoadSave>();
    o->AddComponent<AdsManager>();
    world->runner.StepFrame();  // the start-up: tables (none here), services, cloud store
    LogWrapper::Instance().SetExtLogFunc([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameManager& gm = *world->gm;
    LoadSave& ls = *world->ls;
    const std::vector<std::string> parts = Parts(std::string_view(reinterpret_cast<const char*>(data), size));
    auto part = [&](std::size_t i) -> const std::string& { return parts.size() == 1 ? parts[0] : parts[i % parts.size()]; };

    // The local save and the settings.
    Reset(gm, ls);
    engine::PlayerPrefs::SetString("saveddate", "2026-01-01 00:00:00");
    for (std::size_t i = 0; i < std::size(kKeys); ++i)
        engine::PlayerPrefs::SetString(kKeys[i], part(i));
    ls.LoadFromLocalFile();
    gm.LoadSettingsFromLocalFile();
    gm.Player().IsVideoAdsTime();
    ls.SaveToLocalFile();

    // A whole-save download: the answer, then the text as the downloaded save itself.
    ls.Init();
    gm.OnGameCenterLoad(part(6));
    ls.LoadGameData();
    ls.SetUserData(part(7));
    ls.LoadGameData();
    if (std::optional<std::string> up = ls.SaveToCloud())
        ls.SetUserData(*up);
    ls.AbandonTransfer();

    // Key/value cloud changes and the store's notice, on a fresh placeholder store each run.
    if (CloudSync* cloud = CloudSync::Instance()) {
        cloud->ResetClient();
        cloud->Initialize();
        cloud->SetString("stage.stagelist0", part(8));
        cloud->SetString("item.itemlist", part(9));
        cloud->SetString("quest.quest", part(10));
        cloud->SetString(part(11), part(12));
        for (const char* key : {"stage.stagelist0", "item.itemlist", "quest.quest", "player.gold"})
            ls.OnICloudValueChanged(key);
        ls.OnICloudValueChanged(part(11));
        cloud->OnValueChanged(part(13));
    }
    world->runner.StepFrame();  // lets stopped routines go
    world->log.Clear();
    return 0;
}
