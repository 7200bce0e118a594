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
    // The defaults are what kGoodSave loads as, so a case changes just the members its bad text
    // affects. Change the two together, or TheGoodSaveLoadsWhole fails.
    int level = 12;
    int gold = 300;
    bool rating = true;
    std::vector<ItemData> items{{ItemID::Item_ID_Check, 4}};
    int highScore = 50;
    int accumScore = 80;
    // One record from each of the two stored groups, so the loss of one group can be told from the
    // loss of both.
    std::vector<int> stages{1, 11};
    bool sound = false;
    int language = 2;
    bool operator==(const Snapshot&) const = default;
};

// GoogleTest finds this by its name and argument and uses it in failure messages; without it a
// mismatch would be shown as raw bytes.
void PrintTo(const Snapshot& s, std::ostream* os) {
    *os << "level " << s.level << " gold " << s.gold << " rating " << s.rating << " items";
    for (const ItemData& i : s.items)
        *os << " " << static_cast<int>(i.itemId_) << "x" << i.count_;
    *os << " high " << s.highScore << " accum " << s.accumScore << " stages";
    for (int st : s.stages)
        *os << " " << st;
    *os << " sound " << s.sound << " language " << s.language;
}

// The texts are spelled exactly as the game writes them, with the same member order and no spaces,
// because the tests below compare them with what a run stores back.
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
    // Shown in the trace when the case fails.
    const char* name;
    const char* key;
    std::string text;
    // A plain function pointer, so the lambdas in the table can capture nothing. It gets a default
    // Snapshot and changes it to what should be left.
    void (*expect)(Snapshot&);
};

// Each row replaces one key of the good save. When the level falls back to 1, stage 11 leaves the
// expected records too, as it lies above that level. A member of the wrong type is not converted:
// gold 300.5 gives 0, not 300. Large numbers must be clamped before they are narrowed: 2147483648
// cut to 32 bits would be negative and end at level 1 instead of 25, and 18446744073709551615 read
// as signed would be -1 and give 0 gold instead of 2147483647.
const Case kCases[] = {
    {"player not JSON", "player", "{\"level\":12,", [](Snapshot& s) { s.level = 1, s.gold = 0, s.rating = false, s.stages = {1}; }},
    {"player an array", "player", "[12,300]", [](Snapshot& s) { s.level = 1, s.gold = 0, s.rating = false, s.stages = {1}; }},
    {"player not UTF-8", "player", "{\"level\":\"\xff\"}", [](Snapshot& s) { s.level = 1, s.gold = 0, s.rating = false, s.stages = {1}; }},
    {"player members of other types", "player", R"({"level":"12","gold":300.5,"rating":1,"adscount":null})",
     [](Snapshot& s) { s.level = 1, s.gold = 0, s.rating = false, s.stages = {1}; }},
    {"player one bad member", "player", R"({"level":12,"gold":"lots","rating":true})", [](Snapshot& s) { s.gold = 0; }},
    // Numbers out of range are brought to the nearer end of it (the fixture's table has 25 stages).
    {"player a wild level", "player", R"({"level":99999999999,"gold":300,"rating":true})",
     [](Snapshot& s) { s.level = 25; }},
    {"player a level past 32 bits", "player", R"({"level":2147483648,"gold":300,"rating":true})",
     [](Snapshot& s) { s.level = 25; }},
    {"player below the ranges", "player", R"({"level":-3,"gold":-300,"rating":true})",
     [](Snapshot& s) { s.level = 1, s.gold = 0, s.stages = {1}; }},
    {"player past 64 bits", "player", R"({"level":12,"gold":18446744073709551615,"rating":true})",
     [](Snapshot& s) { s.gold = 2147483647; }},
    {"itemlist counts out of range", "itemlist", R"([{"itemid":1,"itemcount":-4},{"itemid":2,"itemcount":99999999999}])",
     // Below zero is read as none left: the item stays owned, as a used-up one does.
     [](Snapshot& s) { s.items = {{ItemID::Item_ID_Check, 0}, {ItemID::Item_ID_Explode, 2147483647}}; }},
    {"itemlist an id that is no item", "itemlist", R"([{"itemid":77,"itemcount":4},{"itemid":1,"itemcount":4}])",
     [](Snapshot&) {}},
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
    // Reads the running game into the form the cases expect. Each member is overwritten here; one
    // added to Snapshot but not set here would keep its default and look like a good load.
    Snapshot Take() const {
        Snapshot s;
        s.level = gm_->Player().Level();
        s.gold = gm_->Player().Gold();
        s.rating = gm_->Player().Rating();
        s.items.assign(gm_->PlayerItemList().begin(), gm_->PlayerItemList().end());
        s.highScore = gm_->QuestMng().HighScore();
        s.accumScore = gm_->QuestMng().Accumulate().score_;
        // A Snapshot starts with stages 1 and 11, so without this the records would be added
        // behind them.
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
    // Holds the defaults of Snapshot and kGoodSave to each other; the bad cases rest on this.
    EXPECT_EQ(Take(), Snapshot{});
    // The save has sound off and music on, so the two volumes also show that the settings reached
    // the mixer and were not swapped.
    EXPECT_EQ(engine::AudioMixer::GetFloat("EffectVolume"), -80.0f);
    EXPECT_EQ(engine::AudioMixer::GetFloat("MusicVolume"), 0.0f);
}

TEST_F(BadInputTest, EachBadTextIsSkippedAndTheRestLoads) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The run of the case before is dropped before its store is replaced.
        runner_.reset();
        // A new copy for each case, so the damage of one does not add to the next.
        std::map<std::string, std::string> save = kGoodSave;
        save[c.key] = c.text;
        Seed(save);
        Begin();
        // Set before StartUp, since the cases that lose their settings expect language 1 in place
        // of the stored 2.
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        StartUp();
        Snapshot expected;
        c.expect(expected);
        EXPECT_EQ(Take(), expected);
        // Writing the run back keeps the good parts.
        ShutDown();
        // The player cases put their own text under that key, so it cannot be compared with the
        // good one there; the settings cases are left out as well. Elsewhere a bad neighbour must
        // leave the profile unchanged to the byte.
        if (std::string(c.key) != "player" && std::string(c.key) != "settings") {
            EXPECT_EQ(Stored("player"), kGoodSave.at("player"));
        }
        Begin();
    }
}

}  // namespace

namespace {

TEST_F(BadInputTest, StageRecordNumbersOutOfRangeAreClamped) {
    std::map<std::string, std::string> save = kGoodSave;
    // Both ends are passed: score -10 becomes 0, stars 99999999999 become 3 and stars -1 become 0.
    save["stagelist0"] = R"([{"stage":1,"score":-10,"stars":99999999999},{"stage":2,"score":5,"stars":-1}])";
    Seed(save);
    StartUp();
    const auto& records = gm_->PlayerRecordList();
    // Stages 1 and 2 from this group and stage 11 from the untouched second one. ASSERT, because
    // the lines below index the list.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].score_, 0);
    EXPECT_EQ(records[0].starCount_, 3) << "not the low byte of the number";
    EXPECT_EQ(records[1].starCount_, 0);
    EXPECT_TRUE(Logged("is outside 0 to 3; taken as 3"));
}

// One key that cannot be read costs its own part of the progress only, and is kept for a rescue.
TEST_F(BadInputTest, AnUnreadableKeyIsKeptAsideAndOnlyItsOwnPartStartsAfresh) {
    struct Damage {
        const char* name;
        const char* key;
        // A stored value of any kind, not just a text, so a number can stand where JSON is
        // expected.
        engine::PrefValue value;
        // The reason as it must appear, word for word, in the damage notice.
        const char* why;
        void (*expect)(Snapshot&);
    };
    // Captures nothing, so it converts to the function pointer in Damage. Stage 11 goes with the
    // level, as a record above level 1 is not listed.
    const auto freshPlayer = [](Snapshot& s) { s.level = 1, s.gold = 0, s.rating = false, s.stages = {1}; };
    // These values cannot be read as a whole, unlike JSON with single bad members. The damaged
    // byte is the last one, a square bracket where the brace should close the object. An empty
    // saveddate costs nothing the player sees, yet it is kept aside like the others.
    const Damage cases[] = {
        {"player a number", "player", 7, "a number, not a text", freshPlayer},
        {"player a fraction", "player", 1.5f, "a fraction, not a text", freshPlayer},
        {"player empty", "player", std::string(), "empty", freshPlayer},
        {"player one damaged byte", "player",
         std::string(R"({"level":12,"gold":300,"removeads":false,"rating":true,"refusecount":1,"adscount":2,"adsregentime":0])"),
         "not JSON", freshPlayer},
        {"saveddate empty", "saveddate", std::string(), "empty", [](Snapshot&) {}},
        {"itemlist a number", "itemlist", 3, "a number, not a text", [](Snapshot& s) { s.items.clear(); }},
        {"quest empty", "quest", std::string(), "empty", [](Snapshot& s) { s.highScore = 0, s.accumScore = 0; }},
        {"stage group a number", "stagelist1", 11, "a number, not a text", [](Snapshot& s) { s.stages = {1}; }},
    };
    engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        runner_.reset();
        // The texts are copied into a map of PrefValue, so that one key can then take a value of
        // another kind.
        std::map<std::string, engine::PrefValue> stored(kGoodSave.begin(), kGoodSave.end());
        stored[c.key] = c.value;
        UseStore(stored);
        Begin();
        // Clears what Begin logged, so the notice looked for below must come from StartUp.
        log_.Clear();
        StartUp();
        Snapshot expected;
        c.expect(expected);
        EXPECT_EQ(Take(), expected);
        // The copy's key is the damaged key with the time of the start added, here 2026-05-04
        // 10:00:00.
        const std::string side = std::string(c.key) + ".damaged-20260504-100000";
        ASSERT_TRUE(store_->Values().contains(side)) << "the damaged value is kept, and saved at once";
        // Kind and content must both match: a stored 7 is kept as the number 7, not as its text.
        EXPECT_EQ(store_->Values().at(side), c.value);
        EXPECT_EQ(ls_->DamageNotice(), "the saved progress has unreadable parts: \"" + std::string(c.key) + "\" (" +
                                           c.why + ") kept as \"" + side + "\"; those start afresh, the rest is kept");
        EXPECT_TRUE(Logged(ls_->DamageNotice()));
        ShutDown();
        // Every other part is written back as it was.
        for (const auto& [key, text] : kGoodSave) {
            // The damaged key starts afresh, and saveddate and settings are not compared. With the
            // player damaged, stage 11 is missing from the loaded list, but this still demands
            // that the text of stagelist1 is stored unchanged.
            if (key != c.key && key != "saveddate" && key != "settings") {
                EXPECT_EQ(Stored(key), text) << key;
            }
        }
        Begin();
    }
}

TEST_F(BadInputTest, MembersAndEntriesOfNoKnownShapeAreNamedAsTheyAreSkipped) {
    std::map<std::string, std::string> save = kGoodSave;
    // One character of the name is wrong, so the high score stays 0 although its value is sound;
    // the member is named in the log.
    save["quest"] = R"({"highscor#":50,"accumscore":80})";
    // The first entry has the shape of a stage record. It is logged as compact JSON and skipped,
    // and the item after it still loads.
    save["itemlist"] = R"([{"stage":1,"score":3},{"itemid":1,"itemcount":4}])";
    Seed(save);
    StartUp();
    EXPECT_EQ(gm_->QuestMng().HighScore(), 0);
    EXPECT_TRUE(Logged("QuestManager.FromDictionary() member \"highscor#\" is unknown; skipped"));
    EXPECT_TRUE(Logged("GameManager.LoadItem() {\"stage\":1,\"score\":3} is no item entry; skipped"));
    EXPECT_EQ(Take().items, (std::vector<ItemData>{{ItemID::Item_ID_Check, 4}}));
}

TEST_F(BadInputTest, AStoreWithNoProgressIsAFirstRunAndNotADamagedOne) {
    // Settings alone (the options were touched before any play) and a tester's item list.
    UseStore({{"settings", kGoodSave.at("settings")}, {"itemlist", std::string(R"([{"itemid":2,"itemcount":5}])")}});
    StartUp();
    // Neither of these two keys counts as progress, so the missing player, quest and stage texts
    // are not taken for damage.
    EXPECT_EQ(ls_->DamageNotice(), "");
    EXPECT_EQ(gm_->Player().Level(), 1);
    // A first run still reads the item list it finds instead of starting with none.
    ASSERT_EQ(gm_->PlayerItemList().size(), 1u);
    EXPECT_EQ(gm_->PlayerItemList()[0].count_, 5);
    // StartUp itself writes the date, before any play has been saved.
    EXPECT_TRUE(Stored("saveddate").has_value());
}

}  // namespace
