// The real window build, on the X display xvfb-run gives the test, played with the mouse: SDL mouse
// events at the screen places of the map's stage 1 shortcut, the brief's start button, the goal
// window, the tutorial's skip button (stage 1 opens with its tutorial, which would refuse the bot's
// cells) and the cells the bot chooses, until the result screen; then the window closes and the
// stage's record is found in the profile when the game starts again from it. Frames run on the
// virtual clock, one per step, so the run is fast and the same every time.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <sstream>

#include "app/cli/GameSession.h"
#include "app/cli/play/BotView.h"
#include "app/cli/play/PlayBot.h"
#include "app/window/WindowGame.h"
#include "board/Cell.h"
#include "board/MainBoard.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Camera.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "game/GameManager.h"
#include "scenes/StageSceneBuilder.h"
#include "stage/TutorialUiManager.h"
#include "tests/support/TempFolder.h"
#include "tests/window/WindowFixture.h"

namespace {

using WindowPlayTest = WindowFixture;

TEST_F(WindowPlayTest, StageOneIsPlayedWithTheMouseToItsResultAndItsRecordIsKept) {
    ASSERT_NO_FATAL_FAILURE(ReachMap());
    ASSERT_NO_FATAL_FAILURE(EnterStage(1));

    // The bot plays the stage on its own, so it skips the tutorial once its first step shows.
    ASSERT_TRUE(StepUntil([&] { return TutorialStepReady(); }, 10)) << "stage 1's tutorial did not show";
    ASSERT_NO_FATAL_FAILURE(
        ClickElement(StageElement(StageSceneBuilder::kTutorialSkipPath), "the tutorial's skip button"));
    ASSERT_FALSE(Tutorial()->IsActive()) << "the skip button did not end the tutorial";
    EXPECT_FALSE(Tutorial()->IsShown());
    EXPECT_FALSE(Tutorial()->Finished());

    // The bot's cells, pressed with the mouse where the board shows them.
    std::vector<IntTwo> refused;
    const double playEnd = Now() + 1800;
    while (!StageEnded()) {
        ASSERT_LT(Now(), playEnd) << "the stage did not end";
        ASSERT_TRUE(StepUntil([&] { return WaitsForInput() || SaleOpen() || StageEnded(); }, 60));
        if (StageEnded())
            break;
        if (SaleOpen()) {
            ClickElement(StageElement(StageSceneBuilder::kCloseButtonPath), "the sale window's close button");
            continue;
        }
        MainBoard* board = Board();
        const auto choice = cli::PlayBot::Choose(cli::BotView::FromBoard(*board), refused);
        ASSERT_TRUE(choice) << "the bot found no cell to press";
        Click(engine::Camera::MainWorldToScreen({board->GetXPosition(choice->x), board->GetYPosition(choice->y), 0}));
        if (WaitsForInput())
            refused.push_back({choice->x, choice->y});
        else
            refused.clear();
    }
    const std::optional<StageResultInfo> result = Manager()->CurPlayerRec();
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->success_) << "the bot lost stage 1 on this seed";
    ASSERT_TRUE(StepUntil([&] { return SceneLoaded(SceneState::SS_Result); }, 10)) << "no result screen";
    StepFor(3);

    // Closing the window quits; the game's end saves.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    game_.StepFrame();
    EXPECT_TRUE(game_.Session().engine().QuitRequested());
    game_.Close();

    // The game started again from the profile knows the record.
    std::ostringstream err;
    cli::GameSession again("test");
    ASSERT_TRUE(again.Configure(cli::Args({"--profile", Profile().string()}), err, cli::GameSession::DefaultProfile::Memory));
    ASSERT_TRUE(again.Start(err)) << err.str();
    const StageSimpleInfo* kept = again.Manager()->GetStageResult(1);
    ASSERT_NE(kept, nullptr) << "stage 1's record is not in the profile";
    EXPECT_EQ(kept->score_, result->score_);
    EXPECT_EQ(kept->starCount_, result->starCount_);
    EXPECT_GE(again.Manager()->Player().Level(), 2);
}

TEST_F(WindowPlayTest, TheViewportIsTheWholeWindowAndTheScreenKnowsIt) {
    engine::sdl::SdlWindow& w = game_.Window();
    const engine::sdl::SdlWindow::Rect vp = w.viewport();
    EXPECT_EQ(vp.h, w.drawableHeight());
    EXPECT_EQ(vp.w, w.drawableWidth());
    game_.StepFrame();
    EXPECT_EQ(engine::Screen::width(), vp.w);
    EXPECT_EQ(engine::Screen::height(), vp.h);
}

// A landscape window: the backdrop fills the sides on every screen, and the mouse still reaches the
// map's shortcut and the board's cells where they are drawn.
TEST_F(WindowPlayTest, AWideWindowShowsTheBackdropAtTheSidesAndTheMouseStillPlays) {
    SDL_SetWindowSize(game_.Window().handle(), 640, 360);
    game_.StepFrame();
    ASSERT_EQ(engine::Screen::width(), game_.Window().drawableWidth());
    auto* renderer = dynamic_cast<engine::sdl::SdlRenderer*>(&game_.Session().engine().renderer());
    ASSERT_NE(renderer, nullptr);
    // Left of the game's 9:16 middle, halfway up: the backdrop's sea, not black.
    const auto side = [&] {
        game_.StepFrame();
        const engine::sdl::SdlRenderer::Picture frame = renderer->ReadPixels();
        const std::size_t at = (static_cast<std::size_t>(frame.height / 2) * frame.width + frame.width / 8) * 4;
        return frame.rgba.size() > at + 2 && frame.rgba[at] + frame.rgba[at + 1] + frame.rgba[at + 2] > 30;
    };
    StepFor(0.5);
    EXPECT_TRUE(side()) << "entry";
    ReachMap();
    EXPECT_TRUE(side()) << "map";
    Shot("wide-map");
    EnterStage(1);
    ASSERT_TRUE(StepUntil([&] { return TutorialStepReady(); }, 10));
    Shot("wide-stage");
    ClickElement(StageElement(StageSceneBuilder::kTutorialSkipPath), "the tutorial's skip button");
    ASSERT_TRUE(StepUntil([&] { return WaitsForInput(); }, 10));
    // Once the tutorial's cover, which dims the sides too, is gone.
    EXPECT_TRUE(side()) << "stage";
    MainBoard* board = Board();
    ASSERT_NE(board, nullptr);
    for (const auto& [x, y] : {std::pair{0, 0}, {4, 4}}) {
        SCOPED_TRACE(testing::Message() << "slot " << x << ", " << y);
        const engine::Vector2 at = engine::Camera::MainWorldToScreen({board->GetXPosition(x), board->GetYPosition(y), 0});
        EXPECT_TRUE(PointerHits(at, board->CellAt(x, y)->gameObject()));
    }
}

// The environment variable set to a value for as long as this lives (unset for none), then put back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* was = std::getenv(name))
            previous_ = was;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (previous_)
            ::setenv(name_, previous_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(WindowOpenTest, WithoutADisplayOrWithBadOptionsNoWindowOpens) {
    testsupport::TempFolder temp("window");
    const std::string profile = (temp.Path() / "profile").string();
    struct Case {
        std::vector<std::string> words;
        bool display;
        int rc;
        std::string err;
    };
    const Case cases[] = {
        {{"--memory"}, false, 1,
         "deepfold: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are empty); deepfold-cli plays "
         "and draws the game without one (deepfold-cli --help)\n"},
        {{"--size", "360"}, true, 2, "deepfold: --size '360' is not WIDTHxHEIGHT (1 to 8192 points each)\n"},
        {{"--size", "0x640"}, true, 2, "deepfold: --size '0x640' is not WIDTHxHEIGHT (1 to 8192 points each)\n"},
        {{"--stage", "1"}, true, 2, "deepfold: unknown argument '--stage' (see --help)\n"},
        {{"--profile", profile, "--memory"}, true, 2, "deepfold: --profile and --memory exclude each other\n"},
        {{"--services", "phone"}, true, 2, "deepfold: --services 'phone' is neither desktop nor dummy\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        std::optional<ScopedEnv> display, wayland, driver;
        if (!c.display) {
            display.emplace("DISPLAY", nullptr);
            wayland.emplace("WAYLAND_DISPLAY", nullptr);
            driver.emplace("SDL_VIDEODRIVER", nullptr);
        }
        window::WindowGame game;
        std::ostringstream err;
        int rc = 0;
        EXPECT_FALSE(game.Open(cli::Args(c.words), cli::GameSession::ClockKind::Virtual, err, rc));
        EXPECT_EQ(rc, c.rc);
        EXPECT_EQ(err.str(), c.err);
        EXPECT_FALSE(game.Session().Running());
    }
    // Nothing was written to the profile either.
    EXPECT_FALSE(std::filesystem::exists(profile));
}

TEST(WindowOpenTest, HelpTellsTheOptionsAndOpensNothing) {
    std::ostringstream out, err;
    EXPECT_EQ(window::Main({"--help"}, out, err), 0);
    EXPECT_TRUE(out.str().starts_with("usage: deepfold [--data DIR]")) << out.str();
    for (const char* option : window::WindowGame::Options())
        EXPECT_NE(out.str().find(std::string("  ") + option + " "), std::string::npos) << option;
    for (const char* flag : window::WindowGame::Flags())
        EXPECT_NE(out.str().find(std::string("  ") + flag + " "), std::string::npos) << flag;
    EXPECT_EQ(err.str(), "");
}

}  // namespace
