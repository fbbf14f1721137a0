#include "engine/application.h"

#include <spdlog/spdlog.h>

#include <csignal>
#include <stdexcept>

#include "engine/run_on_load.h"
#include "engine/sdl_renderer.h"

namespace engine {

namespace {
std::atomic<bool> g_signal{false};
Application* g_application = nullptr;
extern "C" void OnQuitSignal(int) { g_signal = true; }
constexpr double kMaxFrameSeconds = 0.1;  // a long stall must not become one giant step
}  // namespace

void Application::InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}
bool Application::SignalReceived() { return g_signal.load(); }
void Application::ClearSignal() { g_signal = false; }

Application::Application(Engine& engine, ApplicationOptions options) : engine_(engine), options_(std::move(options)) {
  g_application = this;
}

Application::~Application() {
  Quit();
  if (renderer_) engine_.RemoveModule(renderer_.get());
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (g_application == this) g_application = nullptr;
}

Application* Application::Current() { return g_application; }

void Application::Open() {
  if (options_.headless) {
    if (!options_.screenshot.empty()) {
      renderer_ = SdlRenderer::Offscreen(options_.width, options_.height);
      renderer_->enabled = false;  // only the last frame is drawn
    } else {
      renderer_ = std::make_unique<NullRenderer>();
    }
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      throw std::runtime_error(std::string("cannot open the display: ") + SDL_GetError());
    sdlVideo_ = true;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, SDL_WINDOW_RESIZABLE);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    renderer_ = SdlRenderer::ForWindow(window_);
  }
  engine_.AddModule(renderer_.get());
}

int Application::Run() {
  if (!renderer_) Open();
  return options_.headless ? RunHeadless() : RunWindow();
}

int Application::RunHeadless() {
  const double step = options_.speed / 60.0;
  int status = 0;
  while (!quitRequested_ && !SignalReceived() && (options_.frames < 0 || framesRun_ < options_.frames)) {
    const bool last = options_.frames >= 0 && framesRun_ + 1 == options_.frames;
    if (last && !options_.screenshot.empty()) renderer_->enabled = true;
    engine_.Step(step);
    ++framesRun_;
  }
  if (!options_.screenshot.empty()) {
    if (!renderer_->enabled) {  // stopped early: draw what is there now
      renderer_->enabled = true;
      renderer_->RenderFrame();
    }
    if (!renderer_->SaveScreenshot(options_.screenshot)) status = 1;
  }
  Quit();
  return status;
}

int Application::RunWindow() {
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint32 minFrameMs = 1000 / 60;
  while (!quitRequested_ && !SignalReceived()) {
    SDL_Event event;
    bool haveEvent = paused_ ? SDL_WaitEventTimeout(&event, 250) != 0 : SDL_PollEvent(&event) != 0;
    while (haveEvent) {
      if (event.type == SDL_QUIT) {
        quitRequested_ = true;
      } else if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: SetPaused(true); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED: SetPaused(false); break;
          default: break;
        }
      }
      platformEvent.Invoke(event);
      haveEvent = SDL_PollEvent(&event) != 0;
    }
    if (quitRequested_ || SignalReceived()) break;
    if (paused_) {
      last = SDL_GetPerformanceCounter();
      continue;
    }
    const Uint32 frameStart = SDL_GetTicks();
    const Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / frequency;
    last = now;
    if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;
    engine_.Step(dt * options_.speed);
    ++framesRun_;
    if (options_.frames >= 0 && framesRun_ >= options_.frames) break;
    const Uint32 spent = SDL_GetTicks() - frameStart;
    if (spent < minFrameMs) SDL_Delay(minFrameMs - spent);  // when vsync is absent
  }
  if (!options_.screenshot.empty()) renderer_->SaveScreenshot(options_.screenshot);
  Quit();
  return 0;
}

void Application::SetPaused(bool paused) {
  // The window manager's show/hide while the window first maps is not the player leaving.
  if (paused_ == paused || framesRun_ == 0) return;
  paused_ = paused;
  spdlog::info(paused ? "application paused" : "application resumed");
  engine_.BroadcastApplicationPause(paused);
  pauseChanged.Invoke(paused);
}

void Application::Quit() {
  if (quitDone_) return;
  quitDone_ = true;
  engine_.BroadcastApplicationQuit();
  quitting.Invoke();
}

}  // namespace engine

ENGINE_STATIC_RESET("ApplicationSignal", engine::Application::ClearSignal)
