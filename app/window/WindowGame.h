// The game in a window: the same start-up and end as the tools (GameSession), on an engine with
// the SDL window, renderer, input and sound, and a controller's rumble for the vibration.
// `deepfold` runs it on the wall clock; the window test runs it on the virtual clock, one frame per
// StepFrame.
//
//   WindowGame game;
//   int rc = 0;
//   if (!game.Open(args, cli::GameSession::ClockKind::Real, err, rc))
//       return rc;
//   game.Run();    // frames at the display rate until the window closes or the game quits
//   game.Close();  // the game manager saves on its way out
#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/Command.h"
#include "app/cli/GameSession.h"

namespace engine::sdl {
class SdlRumble;
class SdlSystem;
class SdlWindow;
}  // namespace engine::sdl

namespace window {

class WindowGame {
public:
    static constexpr const char* kTool = "deepfold";
    // Set to 1, the game quits after presenting its first frame of the stage map and prints when it
    // did (the start-up benchmark reads it).
    static constexpr const char* kFirstMapFrameExit = "DEEPFOLD_EXIT_AFTER_FIRST_MAP_FRAME";

    static const char* Help();
    static const std::vector<const char*>& Options();
    static const std::vector<const char*>& Flags();

    WindowGame();
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Reads the options, opens the window with its renderer and input, and loads the entry scene;
    // the sound follows the first frame. False after one line on `err`, with `rc` the exit status: 2 bad options, 1 no display
    // or no renderer.
    bool Open(const cli::Args& args, cli::GameSession::ClockKind clock, std::ostream& err, int& rc);
    // Frames until the window is closed or the game quits (real clock).
    void Run(std::ostream& out);
    // One frame (the virtual clock moves by 1/60 s).
    void StepFrame();
    // The application's end: every component hears of the quit, the game manager saves.
    void Close();

    cli::GameSession& Session() { return *session_; }
    engine::sdl::SdlWindow& Window() { return *window_; }

private:
    // Opens the sound after the entry scene's first two frames (it plays none): SDL_mixer and its
    // codecs load then, not before the first picture, and after the loading wait has started on
    // the clock, which the time they take does not delay. Without a device, one line on Open's `err`.
    static constexpr int kSoundAfterFrames = 2;
    void StartSound();

    // Members go in reverse: the session (its engine holds the renderer, input, sound and the
    // vibrator) before the rumble and the window, those before SDL.
    std::unique_ptr<engine::sdl::SdlSystem> sdl_;
    std::unique_ptr<engine::sdl::SdlWindow> window_;
    std::unique_ptr<engine::sdl::SdlRumble> rumble_;
    std::unique_ptr<cli::GameSession> session_;
    std::ostream* err_ = nullptr;  // Open's
    bool soundStarted_ = false;
};

// main() of deepfold on its words (without the program name).
int Main(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace window
