// The sounds of the scenes, the camera scaler they start with, and the stage map's quit window.
#include <gtest/gtest.h>

#include <memory>

#include "board/Cell.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/input/Camera.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ResourceManager.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneCamera.h"
#include "scenes/SoundClips.h"
#include "scenes/templates/GemFindEffectTemplate.h"
#include "scenes/templates/MineBoomEffectTemplate.h"
#include "scenes/templates/QuitWindowTemplate.h"
#include "scenes/templates/SwitchEffectTemplate.h"
#include "services/extensions/AndroidButtonHandler.h"
#include "services/extensions/AudioManager.h"
#include "services/extensions/MusicPlayer.h"
#include "services/extensions/QuitAppWindow.h"
#include "tables/UiTranslator.h"
#include "tests/scenes/SceneFixture.h"
#include "util/OrthoCameraScaler.h"
#include "util/SoundManager.h"

namespace {

using engine::GameObject;
namespace ext = larkspur::fennel::extensions;

// Drives scenes without a display and checks which clips reach the sound backend, by name and play
// count. Most cases start the game through the scene fixture, step frames with its runner and read
// the counts of the installed null backend. The quit window cases send key and pointer events to
// the current event system and look at the window after a frame. The mute case builds its own
// runner on a memory store, because the stored value has to be in place before the first scene
// loads.
engine::NullAudioBackend& Backend() { return *engine::NullAudioBackend::Installed(); }

// Presses and releases at one point with no frame between, so callers step a frame before they
// look at the result. The offset is added in canvas units before the conversion to screen pixels,
// so it does not depend on the screen size. The object must carry a UiElement.
void Tap(GameObject* go, engine::Vector2 offset = {}) {
    const engine::Vector2 at =
        engine::Canvas::CanvasToScreenPoint(go->GetComponent<engine::UiElement>()->canvasPosition() + offset);
    engine::EventSystem::Current()->PointerDown(at);
    engine::EventSystem::Current()->PointerUp(at);
}

// Null means either no audio manager in the scene or a music source without a clip.
const engine::AudioClip* MusicNow() {
    ext::AudioManager* audio = engine::FindObjectOfType<ext::AudioManager>();
    return audio ? audio->SourceMusic()->clip : nullptr;
}

TEST(SoundClipsTest, EveryClipWithItsLength) {
    struct Case {
        const char* name;
        float length;
    };
    const Case cases[] = {{"sfx_cell_open_1", 0.25f}, {"sfx_cell_open_2", 0.4f}, {"sfx_cell_open_3", 0.6f},
                          {"sfx_button_click", 0.15f}, {"sfx_gem_found", 0.5f},  {"sfx_bomb_explode", 0.8f},
                          {"sfx_flag_check", 0.2f},    {"sfx_item_use", 0.5f},   {"sfx_star", 0.4f},
                          {"music_map", 32},           {"music_stage", 32},      {"music_result", 16}};
    const auto all = SoundClips::All();
    // Stops on a different count, since the loop below uses one index for both lists. The order of
    // the cases is checked too: a clip moved within SoundClips::All() fails here.
    ASSERT_EQ(all.size(), std::size(cases));
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(all[i]->name, cases[i].name);
        EXPECT_FLOAT_EQ(all[i]->length, cases[i].length);
    }
}

class AudioSceneTest : public SceneFixture {
protected:
    // One test changes the screen size, which is static and would carry over to later tests. Done
    // in the destructor, it also happens when an assertion leaves the test early.
    ~AudioSceneTest() override { engine::Screen::SetSize(720, 1280); }
};

TEST_F(AudioSceneTest, EachSceneHasItsMusic) {
    StartGame(false);
    Runner().RunFor(1.1);  // the (silent) fade before the first piece
    ASSERT_NE(MusicNow(), nullptr);
    EXPECT_EQ(MusicNow()->name, "music_map");
    ASSERT_NE(EnterStage(1), nullptr);
    Runner().RunFor(1.1);
    EXPECT_EQ(MusicNow()->name, "music_stage");
    EXPECT_EQ(Backend().PlayCount("music_map"), 1) << "one piece per scene, not restarted";
    EXPECT_TRUE(engine::FindObjectOfType<ext::AudioManager>()->SourceMusic()->loop);
}

TEST_F(AudioSceneTest, UnknownMusicIsToldAndAddsNothing) {
    StartGame(false);
    // Taken before the call, so the check does not depend on how many players the map already has.
    const std::size_t players = engine::FindObjectsOfType<ext::MusicPlayer>().size();
    // Captures only from here on, which keeps the lines of the start-up out of the count of one.
    engine::DebugLogCapture log;
    SceneAudio::AddMusic("music_nowhere");
    EXPECT_EQ(engine::FindObjectsOfType<ext::MusicPlayer>().size(), players);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("music_nowhere"), std::string::npos);
}

TEST_F(AudioSceneTest, TheStageCameraFitsTheWidthAndLooksNearerAtTheBoardOfATallScreen) {
    StartGame(false);
    // Set before the stage is entered, so its camera starts on the tall screen.
    engine::Screen::SetSize(1080, 2400);
    ASSERT_NE(EnterStage(1), nullptr);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const auto* scaler = camera->GetComponent<OrthoCameraScaler>();
    ASSERT_NE(scaler, nullptr);
    // The fit keeps the reference width; the board's frame then zooms in on the 5 x 5 board.
    EXPECT_NEAR(scaler->SizeFor(1080, 2400), 6.25f, 1e-4);
    EXPECT_GT(scaler->zoom, 1);
    // The orthographic size is half the view's height: 6.25 * 2 * 1080 / 2400 gives a width of
    // 5.625, the same as 5 * 2 * 720 / 1280 at 9:16. The zoom divides that size, so a zoom above 1
    // shows less of the world.
    EXPECT_NEAR(camera->orthographicSize, 6.25f / scaler->zoom, 1e-4);
    EXPECT_EQ(camera->pixelWidth, 1080);
    // At 9:16 the small board keeps its own size.
    engine::Screen::SetSize(720, 1280);
    // The camera is read only after a frame has passed with the new size.
    Runner().StepFrame();
    EXPECT_NEAR(camera->orthographicSize, 5, 1e-4);
}

TEST_F(AudioSceneTest, EffectsAndFlagsPlayTheirSounds) {
    StartGame(false);
    MainBoard* board = EnterStage(1);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(ResourceManager::Instance()->soundManager_, nullptr);
    struct Case {
        const engine::Template* tpl;
        const char* clip;
    };
    const Case cases[] = {{&GemFindEffectTemplate::Get(), "sfx_gem_found"},
                          {&MineBoomEffectTemplate::Get(), "sfx_bomb_explode"},
                          {&SwitchEffectTemplate::Get(), "sfx_item_use"}};
    // Each case has a clip of its own, so the counts need no reset between passes. An exact 1 also
    // shows that entering the stage did not play the clip.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        engine::Instantiate(*c.tpl);
        engine::Instantiate(*c.tpl);  // two at once are heard once
        Runner().StepFrame();
        EXPECT_EQ(Backend().PlayCount(c.clip), 1);
    }

    Cell* cell = board->CellAt(0, 0);
    ASSERT_NE(cell, nullptr);
    // No frame is stepped before the count is read: the flag's sound has to be played within this
    // call.
    ASSERT_TRUE(cell->FlagCheck(ItemID::Item_ID_Check));
    EXPECT_EQ(Backend().PlayCount("sfx_flag_check"), 1);
}

TEST(AudioEntryTest, TheEntrySceneLoadsTheStoredMuteBeforeAnySound) {
    auto store = std::make_unique<engine::MemoryPrefsStore>();
    // Committed before the store moves into the engine definition, as the local pointer is empty
    // afterwards. Only the sound volume is stored, and the music is expected to stay unmuted.
    store->Commit({{"VolumeSound", engine::PrefValue{-80.0f}}}, false);
    engine::EngineDef def;
    def.store = std::move(store);
    def.dataFolder = std::filesystem::path(DEEPFOLD_SOURCE_DIR) / "data";
    def.logSink = [](engine::LogLevel, std::string_view) {};
    {
        engine::HeadlessRunner runner(std::move(def));
        SceneRegistry::RegisterAll();
        engine::SceneManager::LoadScene(static_cast<int>(SceneState::SS_Entry));
        runner.StepFrame();
        auto* audio = engine::FindObjectOfType<ext::AudioManager>();
        ASSERT_NE(audio, nullptr);
        EXPECT_TRUE(audio->MuteSound());
        EXPECT_FALSE(audio->MuteMusic());
        runner.engine().Shutdown();
    }
}

class QuitWindowTest : public SceneFixture {
protected:
    void SetUp() override {
        StartGame(false);
        canvasObj = GameObject::Create("QuitTestCanvas");
        auto* canvas = canvasObj->AddComponent<engine::Canvas>();
        canvas->sortingOrder = 100;  // above the map
        screen = canvasObj->AddComponent<ext::AndroidButtonHandler>();
        // Reads the window member when the key arrives, not now, so it can be registered before
        // the window is built on the next line.
        screen->OnBackButton.push_back([this] { window->Show(); });
        window = QuitWindowTemplate::Build(canvasObj);
        root = &window->gameObject();
        Runner().StepFrame();
    }
    // Sends only the release of the key, then steps the frame in which the handler reacts.
    void Back() {
        engine::EventSystem::Current()->KeyUp(engine::Key::Escape);
        Runner().StepFrame();
    }
    // The path is relative to the window's root and must lead to an object with a Text; nothing
    // here checks for null.
    engine::Text* TextAt(const char* path) { return root->FindChild(path)->GetComponent<engine::Text>(); }

    GameObject* canvasObj = nullptr;
    ext::AndroidButtonHandler* screen = nullptr;
    ext::QuitAppWindow* window = nullptr;
    GameObject* root = nullptr;
};

TEST_F(QuitWindowTest, HiddenUntilTheBackKeyThenInThePlayersLanguage) {
    EXPECT_FALSE(root->activeSelf());
    Back();
    ASSERT_TRUE(root->activeSelf());
    Runner().StepFrame();
    struct Case {
        const char* path;
        const char* key;
    };
    const Case cases[] = {{"Panel/Title", "quit.title"},
                          {"Panel/Sentence", "quit.sentence"},
                          {"Panel/QuitButton/Label", "quit.button.quit"},
                          {"Panel/PlayButton/Label", "quit.button.play"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string shown = UiTranslator::GetString(c.key);
        // Without this check, a key missing from the table could pass the next one if the lookup
        // and the label both fell back to the key itself.
        EXPECT_NE(shown, c.key) << "the table has the key";
        EXPECT_EQ(TextAt(c.path)->text(), shown);
    }
}

TEST_F(QuitWindowTest, PlayOnTapOutsideAndBackCloseItWithAClick) {
    const char* clip = "sfx_button_click";
    Back();
    Runner().StepFrame();
    Tap(root->FindChild("Panel/PlayButton"));
    Runner().StepFrame();
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(Backend().PlayCount(clip), 1);

    Back();
    Tap(root->FindChild("Panel"));  // on the panel: stays
    Runner().StepFrame();
    EXPECT_TRUE(root->activeSelf());
    Tap(root->FindChild("Dim"), {0, 400});  // above the panel
    Runner().StepFrame();
    EXPECT_FALSE(root->activeSelf());

    Back();
    Back();  // the window is on top now: the back key closes it
    EXPECT_FALSE(root->activeSelf());
    // One click each for the play button, the tap outside and the back key that closed the window.
    // Opening it three times and tapping the panel add none.
    EXPECT_EQ(Backend().PlayCount(clip), 3);
    EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST_F(QuitWindowTest, QuitEndsTheApplication) {
    Back();
    Runner().StepFrame();
    Tap(root->FindChild("Panel/QuitButton"));
    Runner().StepFrame();
    EXPECT_TRUE(engine::Application::QuitRequested());
    // The click is still heard once although the same tap asks the application to quit.
    EXPECT_EQ(Backend().PlayCount("sfx_button_click"), 1);
}

}  // namespace
