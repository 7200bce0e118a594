// The text lookup every screen uses: the chosen language, then the default one, then the key.
#include "tables/UiTranslator.h"

#include <gtest/gtest.h>

#include "tests/support/WithoutEngine.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "util/LogWrapper.h"
#include "tests/support/TempFolder.h"

namespace {
namespace fs = std::filesystem;

class UiTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("LanguageTbl.csv", "Code,Language,EnumString,Enable\n1,English,English,true\n2,Korean,Korean,true\n");
        Write("TextTbl.tsv",
              "KeyString\tEnglish\tKorean\n"
              "menu.title\tDeepfold\t딥폴드\n"
              "menu.play\tPlay\t\n"
              "menu.blank\t\t\n");
        engine::Resources::SetDataFolder(dir_);
        gm_ = GameManager::Instance();
        runner_.StepFrame();  // the manager's start loads the tables
    }
    void Write(const char* name, const std::string& text) { std::ofstream(dir_ / name, std::ios::binary) << text; }

    engine::DebugLogCapture quiet_;  // the loading summary lines
    engine::HeadlessRunner runner_;
    testsupport::TempFolder temp_{"translator"};
    const fs::path dir_ = temp_.Path();
    GameManager* gm_ = nullptr;
};

TEST_F(UiTranslatorTest, FallsBackToTheDefaultLanguageThenToTheKey) {
    gm_->SetLanguage(2);
    struct Case {
        const char* key;
        int lc;
        const char* text;
    };
    const Case cases[] = {
        {"menu.title", 0, "딥폴드"},      // 0 = the chosen language
        {"menu.title", 1, "Deepfold"},
        {"menu.play", 2, "Play"},        // no Korean text: English
        {"menu.blank", 2, "menu.blank"},  // no text at all: the key
        {"menu.missing", 0, "menu.missing"},
        {"menu", 0, "menu"},              // only the start of longer keys
        {"menu.title", 5, "menu.title"},  // a code past the languages reads slot 0, the key itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(UiTranslator::GetString(c.key, c.lc), c.text);
    }
}

TEST_F(UiTranslatorTest, TranslateFillsItsTextEachTimeItBecomesActive) {
    gm_->SetLanguage(2);
    engine::GameObject* go = engine::GameObject::Create("Title");
    go->SetActive(false);
    auto* text = go->AddComponent<engine::Text>();
    text->SetText("menu.title");
    go->AddComponent<UiTranslator>()->SetKeyString("menu.title");
    EXPECT_EQ(text->text(), "menu.title") << "not before it is active";
    go->SetActive(true);
    EXPECT_EQ(text->text(), "딥폴드");

    gm_->SetLanguage(1);  // another language: the next activation shows it
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(text->text(), "Deepfold");
}

TEST_F(UiTranslatorTest, TranslateWithoutATextOrAKeyDoesNothing) {
    engine::GameObject* keyless = engine::GameObject::Create("Keyless");
    auto* text = keyless->AddComponent<engine::Text>();
    text->SetText("as built");
    auto* translator = keyless->AddComponent<UiTranslator>();
    translator->Translate();
    EXPECT_EQ(text->text(), "as built");

    auto* textless = engine::GameObject::Create("Textless")->AddComponent<UiTranslator>();
    textless->SetKeyString("menu.title");
    textless->Translate();  // no text element: nothing to fill, nothing breaks
}

TEST(UiTranslatorWithoutAGame, TheKeyItselfWhenNoGameRuns) {
    testsupport::WithoutEngine([] {
        ASSERT_EQ(engine::Engine::Current(), nullptr);
        EXPECT_EQ(UiTranslator::GetString("menu.title"), "menu.title");
        EXPECT_EQ(UiTranslator::GetString("menu.title", 2), "menu.title");
    });
}

}  // namespace
