#pragma once

#include <SDL.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/event.h"
#include "engine/frame_pacer.h"
#include "engine/renderer.h"

namespace engine {

class SdlRenderer;

struct ApplicationOptions {
  bool headless = false;
  long frames = -1;  // run until quit
  double speed = 1.0;
  std::string screenshot;
  int width = 540;
  int height = 960;
  std::string title;  // the window's; the game names it
  double frameStatsSeconds = 0.0;  // a log line of frames stepped and drawn this often; 0: none
};

// The clock a window's loop reads and sleeps on: the wall clock, or a test's own.
struct LoopClock {
  std::function<double()> now;             // seconds
  std::function<void(double)> sleep;      // seconds
  static LoopClock Wall();
};

// The frame loop, headless (stepped clock, null renderer) or in an SDL window. Pause is the
// window minimised or hidden; quit is closing it or SIGINT/SIGTERM. Quit handlers always run.
class Application {
 public:
  Application(Engine& engine, ApplicationOptions options);
  ~Application();

  static Application* Current();

  // Opens the window (unless headless) and the renderer; call before Run.
  void Open();
  // The window loop's clock; before Open.
  void SetClock(LoopClock clock) { clock_ = std::move(clock); }
  int Run();
  void RequestQuit() { quitRequested_ = true; }

  Event<> quitting;
  Event<bool> pauseChanged;
  Event<const SDL_Event&> platformEvent;  // raw window events, for input routing

  const ApplicationOptions& options() const { return options_; }
  Renderer* renderer() const { return renderer_.get(); }
  FramePacer* pacer() const { return pacer_.get(); }  // a window's; none headless
  SDL_Window* window() const { return window_; }
  long framesRun() const { return framesRun_; }
  bool paused() const { return paused_; }

  static void InstallSignalHandlers();
  static bool SignalReceived();
  static void ClearSignal();

 private:
  int RunHeadless();
  int RunWindow();
  void SetPaused(bool paused);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void Quit();

  Engine& engine_;
  ApplicationOptions options_;
  std::unique_ptr<Renderer> renderer_;
  SdlRenderer* windowRenderer_ = nullptr;  // renderer_, in a window
  std::unique_ptr<FramePacer> pacer_;
  LoopClock clock_ = LoopClock::Wall();
  SDL_Window* window_ = nullptr;
  bool sdlVideo_ = false;
  bool quitRequested_ = false;
  bool paused_ = false;
  bool quitDone_ = false;
  long framesRun_ = 0;
};

}  // namespace engine
