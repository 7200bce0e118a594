// Stored texts that are not JSON, have the wrong shape or members of the wrong type: each is skipped
// where it stands and the rest of the save loads as written.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/platform/Application.h"
#include "tests/game/SaveTestSupport.h"

namespace {

using savetest::SaveFixture;

// What a player would see of the loaded save.
struct Snapshot {
    int level = 12;
    int gold = 300;
    bool rating = true;
    std::vector<ItemData> items{{ItemID::Item_ID_Check, 4}};
    int highScore = 50;
    int accumScore = 80;
    std::vector<int> stages{1, 11};
    bool sound = false;
    int language = 2;
    bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* os) {
    *os << "level " << s.level << " gold " << s.gold << " rating " << s.rating << " items";
    for (const ItemData& i : s.items)
        *os << " " << static_cast<int>(i.itemId_) << "x" << i.count_;
    *os << " high " << s.highScore << " accum " << s.accumScore << " stages";
    for (int st : s.stages)
        *os << " " << st;
    *os << " sound " << s.sound << " language " << s.language;
}

const std::map<std::string, std::string> kGoodSave = {
    {"saveddate", "2026-01-01 00:00:00"},
    {"player", R"({"level":12,"gold":300,"removeads":false,"rating":true,"refusecount":1,"adscount":2,"adsregentime":0})"},
    {"itemlist", R"([{"itemid":1,"itemcount":4}])"},
    {"quest", R"({"highscore":50,"accumscore":80,"accumfindgem":3,"accumfindmine":2,"accumexplodemine":1})"},
    {"stagelist0", R"([{"stage":1,"score":10,"stars":1}])"},
    {"stagelist1", R"([{"stage":11,"score":20,"stars":2}])"},
    {"settings", R"({"language":2,"sound":false,"music":true,"savedtime":0,"icloudsave":true})"},
};

struct Case {
    const char* name;
    const char* key;
    std::string text;
    void (*expect)(Snapshot&);
};

const Case kCases[] = {
    {"player not JSON", "player", "{\"level\":12,", [](Snapshot& s) { s.level = 1, s.gold = 0, s.rating = false, s.stages = {1}; }},
    {"player an array", "player", "[12,300]", [](Snapshot& s) { s.level = 1, s.gold = 0, s.rating = false, s.stages = {1}; }},
    {"player not UTF-8", "player", "{\"level\":\"\xff\"}", [](Snapshot& s) { s.level = 1, s.gold = 0, s.rating = false, s.stages = {1}; }},
    {"player members of other types", "player", R"({"level":"12","gold":300.5,"rating":1,"adscount":null})",
     [](Snapshot& s) { s.level = 1, s.gold = 0, s.rating = false, s.stages = {1}; }},
    {"player one bad member", "player", R"({"level":12,"gold":"lots","rating":true})", [](Snapshot& s) { s.gold = 0; }},
    {"player a wild level", "player", R"({"level":99999999999,"gold":300,"rating":true})",
     [](Snapshot& s) { s.level = static_cast<int>(99999999999LL); }},
    {"itemlist an object", "itemlist", R"({"itemid":1,"itemcount":4})", [](Snapshot& s) { s.items.clear(); }},
    {"itemlist not JSON", "itemlist", "[{", [](Snapshot& s) { s.items.clear(); }},
    {"itemlist bad elements", "itemlist",
     R"([{"itemid":"1","itemcount":4},{"itemid":2},5,null,{"itemid":3,"itemcount":true},{"itemid":0,"itemcount":3}])",
     [](Snapshot& s) { s.items.clear(); }},
    {"itemlist one good element", "itemlist", R"([7,{"itemid":2,"itemcount":3}])",
     [](Snapshot& s) { s.items = {{ItemID::Item_ID_Explode, 3}}; }},
    {"quest not JSON", "quest", "quest", [](Snapshot& s) { s.highScore = 0, s.accumScore = 0; }},
    {"quest an array", "quest", "[50,80]", [](Snapshot& s) { s.highScore = 0, s.accumScore = 0; }},
    {"quest one bad member", "quest", R"({"highscore":"50","accumscore":80})", [](Snapshot& s) { s.highScore = 0; }},
    {"stage group not JSON", "stagelist1", "[{\"stage\":11", [](Snapshot& s) { s.stages = {1}; }},
    {"stage group an object", "stagelist1", R"({"stage":11,"score":20})", [](Snapshot& s) { s.stages = {1}; }},
    {"stage group bad elements", "stagelist1", R"([{"stage":"11"},{"score":5},[],{"stage":12,"score":"x","stars":2}])",
     [](Snapshot& s) { s.stages = {1, 12}; }},
    {"settings not JSON", "settings", "sound=off", [](Snapshot& s) { s.sound = true, s.language = 1; }},
    {"settings an array", "settings", "[2,false]", [](Snapshot& s) { s.sound = true, s.language = 1; }},
    {"settings members of other types", "settings", R"({"language":"2","sound":0,"music":"yes"})",
     [](Snapshot& s) { s.sound = true, s.language = 1; }},
};

class BadInputTest : public SaveFixture {
protected:
    Snapshot Take() const {
        Snapshot s;
        s.level = gm_->Player().Level();
        s.gold = gm_->Player().Gold();
        s.rating = gm_->Player().Rating();
        s.items.assign(gm_->PlayerItemList().begin(), gm_->PlayerItemList().end());
        s.highScore = gm_->QuestMng().HighScore();
        s.accumScore = gm_->QuestMng().Accumulate().score_;
        s.stages.clear();
        for (const StageSimpleInfo& r : gm_->PlayerRecordList())
            s.stages.push_back(r.stage_);
        s.sound = gm_->settings.soundFx_;
        s.language = gm_->settings.language_;
        return s;
    }
};

TEST_F(BadInputTest, TheGoodSaveLoadsWhole) {
    Seed(kGoodSave);
    StartUp();
    EXPECT_EQ(Take(), Snapshot{});
    EXPECT_EQ(engine::AudioMixer::GetFloat("EffectVolume"), -80.0f);
    EXPECT_EQ(engine::AudioMixer::GetFloat("MusicVolume"), 0.0f);
}

TEST_F(BadInputTest, EachBadTextIsSkippedAndTheRestLoads) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        runner_.reset();
        std::map<std::string, std::string> save = kGoodSave;
        save[c.key] = c.text;
        Seed(save);
        Begin();
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        StartUp();
        Snapshot expected;
        c.expect(expected);
        EXPECT_EQ(Take(), expected);
        // Writing the run back keeps the good parts.
        ShutDown();
        if (std::string(c.key) != "player" && std::string(c.key) != "settings") {
            EXPECT_EQ(Stored("player"), kGoodSave.at("player"));
        }
        Begin();
    }
}

}  // namespace
