/*
 * Runs the game in an SDL window, from the command line words to the exit status. Main answers a
 * help request itself; otherwise Open checks the options, opens the window and its renderer and
 * begins the session, Run loops over frames until a quit is requested, and Close shuts the session
 * down. StepFrame is the one-frame alternative to Run. Both try to start the sound after a frame,
 * so Open has to succeed before either is called.
 */
#include "app/window/WindowGame.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <string_view>

#include "app/cli/ToolOptions.h"
#include "engine/audio/AudioOutput.h"
#include "engine/platform/Handheld.h"
#include "engine/sdl/AssetPack.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlRumble.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SdlWindow.h"

namespace window {
namespace {

constexpr const char* kHelp = R"(usage: deepfold [--data DIR] [--profile DIR | --memory] [--seed S]
                [--services desktop|dummy] [--cloud DIR] [--assets DIR]
                [--software] [--size WxH]

Opens the game in a window. The mouse is the player's finger: a click taps, a
held press marks a cell. Closing the window ends the game the way the phone's
quit does: the progress is saved.

options:
  --data DIR          the data folder (default: the game's own data)
  --profile DIR       keep the progress in DIR/prefs.sqlite3 (default: the
                      player's own profile, ~/.local/share/deepfold/profile)
  --memory            keep nothing: a try-out that leaves the profile alone
  --seed S            the master seed of every random generator (0 to
                      18446744073709551615); also fixes the calendar
  --services KIND     desktop (the default) or dummy platform services
  --cloud DIR         the desktop services' saved-games folder (default: the
                      folder "cloud" beside the profile)
  --assets DIR        the pictures, sounds and fonts (default: the assets folder
                      beside the data folder, else the game's own)
  --software          draw with the software renderer
  --size WxH          the window's first size in points (default: 9:16, most of
                      the screen's height); the window can be resized

Without a display, deepfold says so and exits with status 1: deepfold-cli
plays, checks and draws the game headless (deepfold-cli --help).

exit status: 0 the game ended, 1 no display or no renderer, 2 bad arguments
)";

// Milliseconds since the first time this is asked (main asks at once).
double MillisecondsSinceStart() {
    // The static is set by the first call alone, so that call reads about 0 and later ones measure
    // from it. Without the early call in Main, the times Run prints would leave out the whole
    // start-up.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A variable that is set but empty counts as not set: DISPLAY="" names no display.
bool Set(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}

// SDL falls back to its invisible off-screen driver when no display answers, so the window would
// open where nobody sees it. A display is an X or Wayland one, or a driver asked for by name
// (SDL_VIDEODRIVER, e.g. kmsdrm on a console, or offscreen for a measurement).
bool DisplayNamed() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER"); }

// Only the exact text "1" turns this on; "0", "true" or an empty value leave the game running as
// usual.
bool FirstMapFrameExitAsked() {
    const char* v = std::getenv(WindowGame::kFirstMapFrameExit);
    return v && std::string_view(v) == "1";
}

}  // namespace

const char* WindowGame::Help() { return kHelp; }

// Open passes this list and Flags() to the argument check, so an option it reads must be listed
// here, or the check has no word of it.
const std::vector<const char*>& WindowGame::Options() {
    static const std::vector<const char*> options{"--data", "--profile", "--services", "--cloud",
                                                  "--seed", "--assets",  "--size"};
    return options;
}

const std::vector<const char*>& WindowGame::Flags() {
    static const std::vector<const char*> flags{"--memory", "--software"};
    return flags;
}

WindowGame::WindowGame() : session_(std::make_unique<cli::GameSession>(kTool)) {}

WindowGame::~WindowGame() { Close(); }

// `rc` is set ahead of each group of steps, so every early return already carries the right
// status: bad usage until the session is configured, then problems until it has begun.
bool WindowGame::Open(const cli::Args& args, cli::GameSession::ClockKind clock, std::ostream& err, int& rc) {
    rc = cli::kExitUsage;
    if (auto problem = args.Check(Options(), Flags())) {
        err << kTool << ": " << *problem << " (see --help)\n";
        return false;
    }
    // Without --size, the 0 x 0 goes to SdlWindow::Open unchanged.
    cli::ToolOptions::Size size{0, 0};  // the window's own default
    if (const auto word = args.Option("--size")) {
        const auto given = cli::ToolOptions::ParseSize(*word);
        if (!given) {
            err << kTool << ": --size '" << *word << "' is not WIDTHxHEIGHT (1 to " << cli::ToolOptions::kMaxSide
                << " points each)\n";
            return false;
        }
        size = *given;
    }
    if (!session_->Configure(args, err, cli::GameSession::DefaultProfile::PlayerOwn))
        return false;

    rc = cli::kExitProblems;
    std::string error;
    // The sound opens after the first frame (StartSound): a machine without a sound device still
    // gets a window.
    if (!DisplayNamed())
        error = "DISPLAY and WAYLAND_DISPLAY are empty";
    else if (sdl_ = std::make_unique<engine::sdl::SdlSystem>(); !sdl_->ok())
        error = sdl_->error();
    else
        window_ = engine::sdl::SdlWindow::Open("Deepfold", size.width, size.height, error);
    // All three failures meet here, since each leaves `window_` null and its reason in `error`: no
    // display named, SDL not starting, or the window not opening.
    if (!window_) {
        err << kTool << ": no display to open a window on (" << error
            << "); deepfold-cli plays and draws the game without one (deepfold-cli --help)\n";
        return false;
    }
    const engine::sdl::AssetPack& assets = session_->Assets();
    auto renderer = engine::sdl::SdlRenderer::ForWindow(*window_, assets, args.Flag("--software"), error);
    if (!renderer) {
        err << kTool << ": " << error << "\n";
        return false;
    }
    // StartSound reports on this stream long after Open has returned, so the caller's stream must
    // outlive the frames.
    err_ = &err;
    rumble_ = std::make_unique<engine::sdl::SdlRumble>();

    // Without vsync the frames are held to the display's rate (on the real clock only).
    if (clock == cli::GameSession::ClockKind::Real)
        renderer->PaceToDisplay();

    cli::GameSession::EngineSetup setup;
    setup.clock = clock;
    // The lambda refers to Open's locals and moves the renderer out, so it can serve once, and
    // only while Open is still running.
    setup.install = [&](engine::Engine& e) {
        e.SetRenderer(std::move(renderer));
        e.SetInput(std::make_unique<engine::sdl::SdlInput>(*window_));
        // The vibrator keeps a plain pointer to the rumble, which stays valid during the session's
        // teardown because `rumble_` is declared before `session_` and so destroyed after it.
        engine::Handheld::SetVibrator([rumble = rumble_.get()] { rumble->Vibrate(); });
    };
    session_->Begin(setup);
    rc = cli::kExitOk;
    return true;
}

void WindowGame::StepFrame() {
    session_->engine().RunFrame();
    StartSound();
}

// Called after every frame, but it acts once: with kSoundAfterFrames at 2, a frame count of 0 or 1
// returns early and 2 opens the device.
void WindowGame::StartSound() {
    if (soundStarted_ || session_->engine().clock().frameCount() < kSoundAfterFrames)
        return;
    // Set before the attempt, so that a missing device gives one message and is not tried again on
    // every frame.
    soundStarted_ = true;
    std::string error;
    auto audio = engine::sdl::SdlAudioBackend::Open(session_->Assets(), error);
    if (!audio) {
        *err_ << kTool << ": no sound (" << error << "); the game plays silent\n";
        return;
    }
    session_->engine().Service<engine::AudioOutput>().SetBackend(std::move(audio));
}

void WindowGame::Run(std::ostream& out) {
    engine::Engine& e = session_->engine();
    const bool exitOnMap = FirstMapFrameExitAsked();
    bool firstFrame = true;
    bool reported = false;
    while (!e.QuitRequested()) {
        e.RunFrame();  // the renderer presents at the end of the frame, paced by the display
        if (!reported && session_->OnStageMap()) {
            session_->ReportStartUp(std::cerr);
            reported = true;
        }
        if (exitOnMap && firstFrame)
            out << "first frame presented after " << MillisecondsSinceStart() << " ms" << std::endl;
        firstFrame = false;
        // Being on the map is not enough: a frame that was not rendered is passed over, and the
        // time is taken at the first one that was.
        if (exitOnMap && session_->OnStageMap() && e.LastFrameRendered()) {
            out << "first map frame presented after " << MillisecondsSinceStart() << " ms (frame "
                << e.clock().frameCount() << ")" << std::endl;
            // The request is seen at the loop's next test, so the rest of this pass still runs.
            e.RequestQuit();
        }
        StartSound();
    }
}

// On a normal run this happens twice, from Main and then from the destructor; after a failed Open,
// only from the destructor.
void WindowGame::Close() {
    if (session_)
        session_->Shutdown();
}

int Main(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    MillisecondsSinceStart();
    const cli::Args args(words);
    // Neither help word is in Flags(), so they are answered before Open checks the arguments, and
    // without a display.
    if (args.Flag("--help") || args.Flag("-h")) {
        out << WindowGame::Help();
        return cli::kExitOk;
    }
    WindowGame game;
    int rc = cli::kExitOk;
    if (!game.Open(args, cli::GameSession::ClockKind::Real, err, rc))
        return rc;
    game.Run(out);
    game.Close();
    // Asked after Close, because the progress is saved during the shutdown; unsaved progress turns
    // a normal end into the problems status.
    return game.Session().ReportUnsaved(err) ? cli::kExitProblems : cli::kExitOk;
}

}  // namespace window
