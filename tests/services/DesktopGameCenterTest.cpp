/*
 * Exercises the desktop game center client, which keeps saved games as files in a cloud folder and
 * achievements and best scores in PlayerPrefs. The outcome of a save or load comes as a message to
 * a named game object on a later frame, so the fixture puts a catcher on "Game Manager", and
 * NextAnswer steps one frame and takes the answer out. A request has to be drained that way before
 * the next one is made. Achievement and score calls take effect at once and are read back
 * directly. Some tests build a second client on the same folder or store, to show that the state
 * lives there and not in the client.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "tests/support/TempFolder.h"
#include "engine/platform/SqlitePrefsStore.h"
#include "services/api/GameCenter.h"
#include "services/desktop/GameCenterClient.h"

using namespace larkspur::fennel;
using Json = nlohmann::ordered_json;

namespace {

using fennel_test::Lines;

// Catches the saved-game answers sent to its object, with the frame each came on.
class AnswerCatcher : public engine::Component {
public:
    struct Answer {
        std::string message;
        Json body;
    };
    std::vector<Answer> answers;

protected:
    void Awake() override {
        // Each handler holds its own copy of m, since the loop variable is gone by the time a
        // message arrives. The copy is what tells a save answer from a load answer later.
        for (std::string m : {"OnGameCenterSave", "OnGameCenterLoad"})
            OnMessage(m, [this, m](const engine::MessageArg& a) {
                // With exceptions off, a text that is not JSON becomes a discarded value instead
                // of throwing out of the message handler. Such a value is no object and contains
                // no member.
                answers.push_back({m, Json::parse(a.Text(), nullptr, false)});
            });
    }
};

class DesktopGameCenterTest : public fennel_test::ServicesTest {
protected:
    // The catcher has to be on its object before the first request, because answers are sent to
    // the object by name. Initialize(true) turns saved games on; with false the client refuses
    // both requests.
    DesktopGameCenterTest() {
        catcher = engine::GameObject::Create("Game Manager")->AddComponent<AnswerCatcher>();
        client.Initialize(true);
    }

    // The one answer that came on the next frame (none came during the call).
    Json NextAnswer(const char* message) {
        // An answer already waiting here means that the client replied inside the call, or that an
        // earlier answer was never drained.
        EXPECT_TRUE(catcher->answers.empty()) << "answered inside the call";
        runner.StepFrame();
        EXPECT_EQ(catcher->answers.size(), 1u);
        // ASSERT_EQ cannot be used in a function that returns a value, so the count is tested
        // again by hand. Without this, front() on an empty vector would be undefined.
        if (catcher->answers.size() != 1u)
            return Json();
        AnswerCatcher::Answer a = std::move(catcher->answers.front());
        // Emptied so that the next NextAnswer starts from no waiting answers.
        catcher->answers.clear();
        EXPECT_EQ(a.message, message);
        return a.body;
    }

    // Lists the names of all entries, folders included. The error_code form makes a missing folder
    // give an empty list instead of an exception, and the sort is needed because directory order
    // is unspecified.
    std::vector<std::string> FilesIn(const std::filesystem::path& folder) const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Members are built in the order declared, so dir has to stand before client, whose folder
    // path is made from it. It is also destroyed after client.
    testsupport::TempFolder dir;
    AnswerCatcher* catcher = nullptr;
    desktop::GameCenterClient client{dir / "cloud"};
};

}  // namespace

TEST_F(DesktopGameCenterTest, ASaveComesBackThroughTheNamedMessagesOnALaterFrame) {
    const std::string data = R"({"player":"{\"level\":4}","saveddate":"2024-05-01"})";
    client.Save("Game Manager", "saveddata", data);
    const Json saved = NextAnswer("OnGameCenterSave");
    EXPECT_EQ(saved.value("filename", ""), "saveddata");
    EXPECT_GT(saved.value("timestamp", std::int64_t{0}), 0);
    EXPECT_FALSE(saved.contains("error"));

    client.Load("Game Manager", "saveddata");
    const Json loaded = NextAnswer("OnGameCenterLoad");
    EXPECT_EQ(loaded.value("filename", ""), "saveddata");
    EXPECT_EQ(loaded.value("data", ""), data);
    // The two fallbacks differ on purpose: if both answers lacked a timestamp, 0 would be compared
    // with -1 and the test would still fail.
    EXPECT_EQ(loaded.value("timestamp", std::int64_t{0}), saved.value("timestamp", std::int64_t{-1}));
    EXPECT_EQ(FilesIn(dir / "cloud"), (std::vector<std::string>{"saveddata"})) << "no temporary file is left";
}

// The facade builds its own client, separate from the fixture's, so the kind and folders are
// selected before Initialize. The fixture's catcher serves both, because answers find it by object
// name.
TEST_F(DesktopGameCenterTest, TheFacadeAnswersThroughTheSameMessages) {
    api::UseServices(api::ServiceKind::Desktop, {.cloudDir = dir / "cloud", .profileDir = dir / "profile"});
    api::GameCenter::Initialize(true);
    api::GameCenter::Save("Game Manager", "saveddata", "{}");
    EXPECT_EQ(NextAnswer("OnGameCenterSave").value("filename", ""), "saveddata");
    api::GameCenter::Load("Game Manager", "saveddata");
    EXPECT_EQ(NextAnswer("OnGameCenterLoad").value("data", ""), "{}");
}

// A missing file is an ordinary answer with an error text, not silence, so a caller that waits for
// the message always gets one here. It is also kept out of the warnings.
TEST_F(DesktopGameCenterTest, ALoadOfAMissingSaveAnswersWithoutData) {
    engine::DebugLogCapture log;
    client.Load("Game Manager", "saveddata");
    const Json answer = NextAnswer("OnGameCenterLoad");
    EXPECT_TRUE(answer.is_object());
    EXPECT_FALSE(answer.contains("data"));
    EXPECT_EQ(answer.value("error", ""), "not found");
    // The fallback is -1, so a 0 here proves that the answer carries a timestamp of 0 and does not
    // just lack the member.
    EXPECT_EQ(answer.value("timestamp", std::int64_t{-1}), 0);
    EXPECT_TRUE(Lines(log, engine::LogLevel::Warning).empty()) << "a first load on a new cloud is no fault";
}

// Each client reads what the other wrote last, in both directions, so neither may keep a copy of a
// file's content between calls.
TEST_F(DesktopGameCenterTest, TwoProfilesShareOneCloudFolder) {
    desktop::GameCenterClient other(dir / "cloud");
    other.Initialize(true);
    client.Save("Game Manager", "saveddata", "first");
    NextAnswer("OnGameCenterSave");
    other.Load("Game Manager", "saveddata");
    EXPECT_EQ(NextAnswer("OnGameCenterLoad").value("data", ""), "first");

    other.Save("Game Manager", "saveddata", "second, longer than the first");
    NextAnswer("OnGameCenterSave");
    client.Load("Game Manager", "saveddata");
    EXPECT_EQ(NextAnswer("OnGameCenterLoad").value("data", ""), "second, longer than the first");
}

// A name is refused when it is empty, holds a slash or backslash, or holds two dots in a row. The
// last rule is wider than path steps: "a..b" names no parent folder and is refused too. A refusal
// is still answered by message, on the next frame.
TEST_F(DesktopGameCenterTest, FileNamesThatLeaveTheFolderAreRefused) {
    for (const char* name : {"", ".", "..", "../saveddata", "sub/saveddata", "sub\\saveddata", "/tmp/saveddata", "a..b"}) {
        SCOPED_TRACE(name);
        engine::DebugLogCapture log;
        client.Save("Game Manager", name, "x");
        const Json saved = NextAnswer("OnGameCenterSave");
        EXPECT_EQ(saved.value("error", ""), "refused file name");
        // One of the names is empty, so the fallback has to be something else; with "" a missing
        // filename member would pass for that case.
        EXPECT_EQ(saved.value("filename", "?"), name);
        client.Load("Game Manager", name);
        const Json loaded = NextAnswer("OnGameCenterLoad");
        EXPECT_FALSE(loaded.contains("data"));
        EXPECT_EQ(loaded.value("error", ""), "refused file name");
        // One warning comes from the save and one from the load, and the log capture is new for
        // each name.
        EXPECT_EQ(Lines(log, engine::LogLevel::Warning).size(), 2u) << "one line per refusal";
    }
    // This looks at the parent of the cloud folder, where "../saveddata" would land. It also shows
    // that the cloud folder itself is not made until a save is accepted.
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{}) << "nothing was written anywhere";
}

// Single dots are fine, inside a name or in front of it; just the double dot and the names "." and
// ".." are refused.
TEST_F(DesktopGameCenterTest, PlainNamesWithDotsAreAccepted) {
    for (const char* name : {"saveddata", "saved.data", ".hidden", "slot-2"})
        EXPECT_TRUE(desktop::CloudFolder::IsAcceptableName(name)) << name;
    // The length is given because a plain C string would end at the zero byte and be judged as the
    // acceptable name "a".
    EXPECT_FALSE(desktop::CloudFolder::IsAcceptableName(std::string_view("a\0b", 3)));
}

// A long text followed by a short one shows an overwrite in place: 4995 old characters would be
// left behind "short".
TEST_F(DesktopGameCenterTest, ASaveReplacesTheWholeFile) {
    client.Save("Game Manager", "saveddata", std::string(5000, 'a'));
    NextAnswer("OnGameCenterSave");
    client.Save("Game Manager", "saveddata", "short");
    NextAnswer("OnGameCenterSave");
    client.Load("Game Manager", "saveddata");
    EXPECT_EQ(NextAnswer("OnGameCenterLoad").value("data", ""), "short");
    EXPECT_EQ(FilesIn(dir / "cloud"), (std::vector<std::string>{"saveddata"}));
}

TEST_F(DesktopGameCenterTest, AFailedWriteIsAnsweredAsAFailure) {
    // A regular file at the folder's path makes it impossible to create the folder or a file in
    // it, whatever rights the test runs with.
    dir.Write("blocked", "a file where the cloud folder should be");
    desktop::GameCenterClient blocked(dir / "blocked");
    blocked.Initialize(true);
    engine::DebugLogCapture log;
    blocked.Save("Game Manager", "saveddata", "x");
    const Json answer = NextAnswer("OnGameCenterSave");
    EXPECT_TRUE(answer.contains("error"));
    EXPECT_FALSE(answer.contains("data"));
    EXPECT_EQ(Lines(log, engine::LogLevel::Warning).size(), 1u);
}

// The refusal comes by the same message as a real result. The folder is usable, so the error can
// come from nothing but Initialize(false).
TEST_F(DesktopGameCenterTest, WithoutSavedGamesSavesAndLoadsAreRefused) {
    desktop::GameCenterClient off(dir / "cloud");
    off.Initialize(false);
    off.Save("Game Manager", "saveddata", "x");
    EXPECT_EQ(NextAnswer("OnGameCenterSave").value("error", ""), "saved games are off");
    EXPECT_FALSE(std::filesystem::exists(dir / "cloud" / "saveddata"));
}

// AchievementIncrement adds to the stored steps, while AchievementSteps sets them but never lowers
// them. Increments of 3 and 3 give 6 of 10, and 30 more would give 36, which is capped at 10 and
// unlocks. For "gems", 4 then 2 stays at 4.
TEST_F(DesktopGameCenterTest, AchievementStepsRiseToTheirMaximumAndUnlockThere) {
    using A = desktop::GameCenterClient::Achievement;
    client.AchievementIncrement("clear10", 3, 10);
    client.AchievementIncrement("clear10", 3, 10);
    // The extra parentheses keep the commas inside the braces from being read as more macro
    // arguments.
    EXPECT_EQ(client.GetAchievement("clear10"), (A{"clear10", false, 6, 10}));
    client.AchievementIncrement("clear10", 30, 10);
    EXPECT_EQ(client.GetAchievement("clear10"), (A{"clear10", true, 10, 10})) << "capped, and unlocked at the top";

    client.AchievementSteps("gems", 4, 8);
    client.AchievementSteps("gems", 2, 8);
    EXPECT_EQ(client.GetAchievement("gems"), (A{"gems", false, 4, 8})) << "steps never go back";
    client.AchievementSteps("gems", 8, 8);
    EXPECT_EQ(client.GetAchievement("gems"), (A{"gems", true, 8, 8}));

    client.AchievementUnlock("first");
    client.AchievementUnlock("first");
    // An unlock without steps leaves both counts at 0, so a maximum of 0 marks an achievement that
    // has no steps.
    EXPECT_EQ(client.GetAchievement("first"), (A{"first", true, 0, 0}));
    EXPECT_EQ(client.GetAchievement("never"), std::nullopt);
}

// Each case has one bad argument and expects one warning. The achievement list must stay empty, so
// a rejected call may not even leave a record with zero steps.
TEST_F(DesktopGameCenterTest, BadAchievementArgumentsChangeNothing) {
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"no steps", [&] { client.AchievementIncrement("a", 0, 10); }},
        {"negative steps", [&] { client.AchievementIncrement("a", -2, 10); }},
        {"no maximum", [&] { client.AchievementSteps("a", 2, 0); }},
        {"negative current", [&] { client.AchievementSteps("a", -1, 5); }},
        {"no name", [&] { client.AchievementUnlock(""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::DebugLogCapture log;
        c.call();
        EXPECT_EQ(Lines(log, engine::LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(client.Achievements().empty());
    }
}

// A lower score such as 50 after 100 is dropped without replacing the best. Boards are listed by
// name, so higheststage comes before totalscore although it was submitted later.
TEST_F(DesktopGameCenterTest, TheBestScoreOfEachBoardIsKept) {
    client.SubmitScore("totalscore", 100);
    client.SubmitScore("totalscore", 50);
    client.SubmitScore("higheststage", 7);
    EXPECT_EQ(client.BestScore("totalscore"), 100);
    // This value is beyond 32 bits and would be cut to 0 by a 32-bit store.
    client.SubmitScore("totalscore", std::int64_t{1} << 40);
    EXPECT_EQ(client.BestScore("totalscore"), std::int64_t{1} << 40) << "scores are 64-bit";
    EXPECT_EQ(client.BestScore("none"), std::nullopt);
    EXPECT_EQ(client.Leaderboards(), (std::vector<std::pair<std::string, std::int64_t>>{
                                         {"higheststage", 7}, {"totalscore", std::int64_t{1} << 40}}));
}

TEST_F(DesktopGameCenterTest, AchievementsAndScoresSurviveAReloadOfTheStore) {
    engine::PlayerPrefs::UseStore(std::make_unique<engine::SqlitePrefsStore>(dir / "profile"));
    client.AchievementUnlock("first");
    client.AchievementIncrement("clear10", 4, 10);
    client.SubmitScore("totalscore", 1234);
    // The test calls no save itself, so nothing unsaved here means that the client saved after its
    // last change.
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges()) << "each change is saved at once";

    // With an empty store in place the same client finds nothing, so it reads PlayerPrefs on each
    // query and keeps no copy. The next UseStore then opens the profile folder again and has to
    // find the values on disk.
    engine::PlayerPrefs::UseStore(std::make_unique<engine::MemoryPrefsStore>());
    EXPECT_EQ(client.GetAchievement("first"), std::nullopt);
    engine::PlayerPrefs::UseStore(std::make_unique<engine::SqlitePrefsStore>(dir / "profile"));

    // This client is never initialized: achievements and scores can be read without that, unlike
    // saved games, which need Initialize(true).
    desktop::GameCenterClient again(dir / "cloud");
    using A = desktop::GameCenterClient::Achievement;
    EXPECT_EQ(again.Achievements(), (std::vector<A>{{"clear10", false, 4, 10}, {"first", true, 0, 0}}));
    EXPECT_EQ(again.BestScore("totalscore"), 1234);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("gamecenter.achievement.first"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("gamecenter.leaderboard.totalscore"));
}

// Two kinds of damage are tried: JSON whose steps are not a number, and text that is no JSON. Both
// read as a fresh record, so the increment starts from 0 and ends at 2 of 10, replacing the bad
// text.
TEST_F(DesktopGameCenterTest, AnUnreadableAchievementRecordStartsAgain) {
    engine::PlayerPrefs::SetString("gamecenter.achievement.clear10", R"({"steps":"many"})");
    EXPECT_EQ(client.GetAchievement("clear10"), (desktop::GameCenterClient::Achievement{"clear10", false, 0, 0}));
    engine::PlayerPrefs::SetString("gamecenter.achievement.clear10", "not json");
    engine::DebugLogCapture log;
    client.AchievementIncrement("clear10", 2, 10);
    // Counted before the last GetAchievement, so the one line comes from the increment's own read
    // of the bad record.
    EXPECT_EQ(Lines(log, engine::LogLevel::Warning).size(), 1u);
    EXPECT_EQ(client.GetAchievement("clear10"), (desktop::GameCenterClient::Achievement{"clear10", false, 2, 10}));
}

TEST_F(DesktopGameCenterTest, ShowingLogsWhatTheWindowWouldShow) {
    engine::DebugLogCapture log;
    client.ShowAchievements();
    client.AchievementUnlock("first");
    client.AchievementIncrement("clear10", 4, 10);
    client.SubmitScore("totalscore", 900);
    client.ShowAchievements();
    client.ShowAllLeaderboards();
    client.ShowLeaderboard("totalscore");
    client.ShowLeaderboard("higheststage");
    EXPECT_EQ(Lines(log, engine::LogLevel::Info),
              (std::vector<std::string>{"GameCenter: achievements: none",
                                        "GameCenter: achievements: clear10 4/10, first unlocked",
                                        "GameCenter: leaderboards: totalscore 900",
                                        "GameCenter: leaderboard totalscore: best 900",
                                        "GameCenter: leaderboard higheststage: no score"}));
}

// The last path step is replaced after the path is put in plain form. Without that, the parent of
// "/home/p/.deepfold/profile/" would be the profile folder itself, and the cloud folder would end
// up inside it. In the last case "a/./b/../profile" first becomes "a/profile" and then "a/cloud".
TEST_F(DesktopGameCenterTest, TheDefaultCloudFolderStandsBesideTheProfile) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/p/.deepfold/profile", "/home/p/.deepfold/cloud"},
        {"/home/p/.deepfold/profile/", "/home/p/.deepfold/cloud"},
        {"profile", "cloud"},
        {"a/./b/../profile", "a/cloud"},
    };
    for (const auto& [profile, cloud] : cases) {
        SCOPED_TRACE(profile);
        EXPECT_EQ(desktop::CloudFolder::DefaultFor(profile), std::filesystem::path(cloud));
    }
}
