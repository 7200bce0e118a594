// The services' own texts: the starting language, loading and keeping a choice, lookups, and the
// components that show the texts and switch the language.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "services/util/LanguageButton.h"
#include "services/util/Localization.h"
#include "services/util/Localize.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/TempFolder.h"

namespace fennel_test {
namespace {

using larkspur::fennel::util::LanguageButton;
using larkspur::fennel::util::Localization;
using larkspur::fennel::util::Localize;
using Lang = engine::SystemLanguage;

// Each test makes its engines itself: the texts' service is one per engine.
class LocalizationTest : public ::testing::Test {
protected:
    // Two good files and two bad ones: Spanish is a known language whose file holds a number where
    // a text belongs, and Klingon is a readable file whose name is no known language.
    LocalizationTest() {
        data_.Write("Localization/English.json", R"({"hello":"Hello","score":"Score {0:N0}","named":"{who} wins"})");
        data_.Write("Localization/Korean.json", R"({"hello":"안녕하세요","score":"점수 {0:N0}","named":"{who} 승리"})");
        data_.Write("Localization/Spanish.json", R"({"hello":1})");  // not all texts
        data_.Write("Localization/Klingon.json", R"({"hello":"nuqneH"})");
    }

    // An engine that reads the test's language files, on a device set to English.
    engine::EngineDef Def() const {
        engine::EngineDef def;
        def.dataFolder = data_.Path();
        return def;
    }

    testsupport::TempFolder data_;
};

TEST_F(LocalizationTest, TheStartingLanguageIsTheStoredOneOrTheDevicesOrEnglish) {
    struct Case {
        const char* stored;
        Lang device;
        Lang current;
    };
    // Japanese and Elvish differ in what they fall back to. Japanese is a known language, so it
    // counts as the choice, and its missing file leads to English even on a Korean device. Elvish
    // names no language, so it counts as no choice and the device decides.
    const Case cases[] = {
        {"", Lang::Korean, Lang::Korean},
        {"Korean", Lang::English, Lang::Korean},
        {"Japanese", Lang::Korean, Lang::English},  // no resource: English, and the choice is kept
        {"Elvish", Lang::Korean, Lang::Korean},     // no language: the device's
        {"", Lang::Spanish, Lang::English},         // a resource that does not read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::HeadlessRunner runner(Def());  // a new engine, a new service
        // The stored choice, the device's language and the log capture must all be in place before
        // Instance is called, because the service picks its starting language and reports the
        // unknown file as it is made.
        engine::PlayerPrefs::SetString("SelectedLanguage", c.stored);
        engine::Application::SetSystemLanguage(c.device);
        engine::DebugLogCapture log;
        const Localization& l = Localization::Instance();
        EXPECT_EQ(l.CurrentLanguage(), c.current);
        // The list goes by file name alone: Spanish is in it although its file cannot be loaded,
        // and Klingon is left out.
        EXPECT_EQ(l.Languages(), (std::vector<Lang>{Lang::English, Lang::Korean, Lang::Spanish}));
        // Falling back does not write to the preferences, so a choice whose file turns up later
        // still counts.
        EXPECT_EQ(engine::PlayerPrefs::GetString("SelectedLanguage"), c.stored);
        EXPECT_EQ(Lines(log, engine::LogLevel::Error).front(), "Unknown Language : Klingon");
    }
}

TEST_F(LocalizationTest, LookupsGiveTheTextOrTheDefaultAndAFailedLoadChangesNothing) {
    engine::HeadlessRunner runner(Def());
    engine::Application::SetSystemLanguage(Lang::English);
    Localization& l = Localization::Instance();
    engine::DebugLogCapture log;
    EXPECT_EQ(l.Get(""), std::nullopt);
    EXPECT_TRUE(log.Lines().empty()) << "an empty key is no warning";
    EXPECT_EQ(l.Get("hello"), "Hello");
    EXPECT_EQ(l.Get("missing", "fallback"), "fallback");
    // The whole list is compared, so neither the empty key nor the successful lookup may have
    // added a warning.
    EXPECT_EQ(Lines(log, engine::LogLevel::Warning), (std::vector<std::string>{"Localization key not found: missing"}));
    // N0 writes the number with group separators and no decimals, so 12345 becomes 12,345.
    EXPECT_EQ(l.Format("score", std::vector<FormatArg>{12345}), "Score 12,345");
    EXPECT_EQ(l.Format("missing", std::vector<FormatArg>{1}), std::nullopt);
    EXPECT_EQ(l.NamedFormat("named", {{"who", "Mina"}}), "Mina wins");

    // Two kinds of failure: Spanish has a file that does not read, Japanese has none. After
    // either, the language, the loaded texts and the stored choice must be as before, so a load
    // may replace them only once it has succeeded.
    for (Lang refused : {Lang::Spanish, Lang::Japanese}) {
        EXPECT_FALSE(l.Load(refused, true));
        EXPECT_EQ(l.CurrentLanguage(), Lang::English);
        EXPECT_EQ(l.Get("hello"), "Hello");
        EXPECT_EQ(engine::PlayerPrefs::GetString("SelectedLanguage"), "");
    }
    // The name is given in the language itself, not in the current one, which is English here.
    EXPECT_EQ(Localization::GetLanguageName(Lang::Korean), "한국어");
    EXPECT_EQ(Localization::GetLanguageName(Lang::Unknown), "Unknown");
}

TEST_F(LocalizationTest, TheLanguageButtonsSwitchTheTextsOnTheScreen) {
    engine::HeadlessRunner runner(Def());
    engine::Application::SetSystemLanguage(Lang::English);
    // Between BeginBuild and EndBuild the objects are put together and their fields set, so that
    // language and textName are in place before the first frame runs.
    runner.engine().BeginBuild();
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    screen->AddComponent<engine::Canvas>();
    engine::GameObject* label = engine::GameObject::Create("Label", screen);
    engine::Text* text = label->AddComponent<engine::Text>();
    // A text found in no language file, so it is plain to see whether Localize has written over
    // it.
    text->SetText("as built");
    Localize* plain = label->AddComponent<Localize>();
    engine::GameObject* scoreObj = engine::GameObject::Create("Score", screen);
    engine::Text* score = scoreObj->AddComponent<engine::Text>();
    // Unlike the plain one, this component takes its text from a format with a named argument. It
    // must keep that argument, since a change of language fills the new format with it again.
    scoreObj->AddComponent<Localize>()->Arg("who", "Mina").NamedFormat("named");
    std::map<Lang, LanguageButton*> buttons;
    // Each object carries an engine Button next to the LanguageButton; the test clicks the first
    // and expects the second to react.
    for (Lang lang : {Lang::English, Lang::Korean}) {
        engine::GameObject* go = engine::GameObject::Create(std::string(engine::Application::LanguageName(lang)), screen);
        go->AddComponent<engine::Button>();
        auto* b = go->AddComponent<LanguageButton>();
        b->language = lang;
        b->textName = go->AddComponent<engine::Text>();
        buttons[lang] = b;
    }
    runner.engine().EndBuild();
    runner.RunFrames(2);

    EXPECT_EQ(text->text(), "as built") << "neither key nor function: nothing new";
    plain->Set("hello");
    EXPECT_EQ(buttons[Lang::Korean]->textName->text(), "한국어");
    EXPECT_TRUE(buttons[Lang::English]->isOn());
    EXPECT_FALSE(buttons[Lang::Korean]->isOn());

    // One counter for both buttons, so it shows the number of events in total, whichever button
    // raised them.
    int toggled = 0;
    buttons[Lang::English]->OnToggle.Subscribe([&](bool) { ++toggled; });
    buttons[Lang::Korean]->OnToggle.Subscribe([&](bool) { ++toggled; });
    buttons[Lang::English]->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(toggled, 0) << "the current language's button does nothing";
    // Clicking the current language also stores nothing: the preference stays empty, as if no
    // choice had been made.
    EXPECT_EQ(engine::PlayerPrefs::GetString("SelectedLanguage"), "");

    buttons[Lang::Korean]->GetComponent<engine::Button>()->Click();
    // Both buttons change their state, English to off and Korean to on, yet only one event is
    // raised between them.
    EXPECT_EQ(toggled, 1);
    // No frame is run after the click, so the components must take the new texts within the click
    // itself.
    EXPECT_EQ(text->text(), "안녕하세요");
    EXPECT_EQ(score->text(), "Mina 승리");
    EXPECT_FALSE(buttons[Lang::English]->isOn());
    EXPECT_TRUE(buttons[Lang::Korean]->isOn());
    EXPECT_EQ(engine::PlayerPrefs::GetString("SelectedLanguage"), "Korean");

    plain->Set("missing");
    EXPECT_EQ(text->text(), "안녕하세요") << "a missing key leaves the text";
}

TEST_F(LocalizationTest, TheShippedLanguagesAreTextObjectsWithTheSameKeys) {
    const std::filesystem::path dir = std::filesystem::path(DEEPFOLD_SOURCE_DIR) / "data" / "Localization";
    std::set<std::string> names, keysOfEnglish;
    std::map<std::string, std::set<std::string>> keys;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        // With exceptions turned off by the last argument, bad JSON gives a discarded value. That
        // is not an object, so the assertion below ends the test instead of a parse error being
        // thrown.
        const auto json = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
        SCOPED_TRACE(e.path().string());
        ASSERT_TRUE(json.is_object());
        const std::string name = e.path().stem().string();
        // The file's name without its extension must be a language the engine knows; otherwise the
        // service reports it as unknown and leaves it out of its list.
        EXPECT_NE(engine::Application::LanguageFromName(name), Lang::Unknown);
        for (const auto& [k, v] : json.items()) {
            EXPECT_TRUE(v.is_string()) << k;
            keys[name].insert(k);
        }
        names.insert(name);
    }
    EXPECT_TRUE(names.count("English") && names.count("Korean")) << "the game's languages";
    // Whole sets are compared, so a key that a language lacks and a key that only it has both
    // fail. A new text therefore has to be added to all the files together.
    for (const auto& [name, k] : keys)
        EXPECT_EQ(k, keys["English"]) << name;
}

}  // namespace
}  // namespace fennel_test
