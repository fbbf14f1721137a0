#include "engine/application.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <csignal>
#include <stdexcept>
#include <string_view>

#include "engine/cpu_gl_probe.h"
#include "engine/frame_stats.h"
#include "engine/input/input_module.h"
#include "engine/run_on_load.h"
#include "engine/sdl_renderer.h"

namespace engine {

namespace {
std::atomic<bool> g_signal{false};
Application* g_application = nullptr;
extern "C" void OnQuitSignal(int) { g_signal = true; }
constexpr double kMaxFrameSeconds = 0.1;  // a long stall must not become one giant step
constexpr double kStepSeconds = 1.0 / 60.0;

double WallSeconds() {
  static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

// Where the default renderer would be GL drawn on the CPU, SDL's software renderer is chosen
// instead: the same frames for less CPU, and the GL driver's ~100 MB (its JIT compiler, a thread
// per core, copies of every texture) never loaded. A renderer the player named is kept.
void PreferSoftwareOverCpuGl() {
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return;
  const char* video = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (video && (std::string_view(video) == "offscreen" || std::string_view(video) == "dummy")) return;
  const std::string gl = ProbeDefaultGlRenderer();
  if (!NamesCpuRasterizer(gl)) return;
  spdlog::info("GL here draws on the CPU ({}): SDL's software renderer instead", gl);
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
}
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

LoopClock LoopClock::Wall() {
  return {WallSeconds, [](double seconds) {
            const int ms = static_cast<int>(seconds * 1000.0);
            if (ms >= 1) SDL_Delay(static_cast<Uint32>(ms));
          }};
}

void Application::Open() {
  if (options_.headless) {
    if (!options_.screenshot.empty()) {
      renderer_ = SdlRenderer::Offscreen(options_.width, options_.height);
      renderer_->enabled = false;  // only the last frame is drawn
    } else {
      renderer_ = std::make_unique<NullRenderer>();
    }
  } else {
    // SDL's software renderer would otherwise hand each frame to a GL texture through the GL
    // driver, which on a machine without a GPU costs more than the drawing (and 80 MB).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    PreferSoftwareOverCpuGl();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      throw std::runtime_error(std::string("cannot open the display: ") + SDL_GetError());
    sdlVideo_ = true;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, SDL_WINDOW_RESIZABLE);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    auto windowRenderer = SdlRenderer::ForWindow(window_);
    windowRenderer_ = windowRenderer.get();
    renderer_ = std::move(windowRenderer);
    pacer_ = std::make_unique<FramePacer>(clock_.now);
    renderer_->pacer = pacer_.get();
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

// Steps at the display rate whether or not a frame is drawn (the pacer decides that). Between
// steps it sleeps: SDL's own wait for events polls every millisecond, which costs more than a
// still frame; input waits at most one step, as it would for the display anyway.
int Application::RunWindow() {
  FrameStats stats(options_.frameStatsSeconds);
  windowRenderer_->measureCosts = stats.enabled();
  FrameCosts costs;
  Subscription inputWakes;
  if (InputModule* input = InputModule::Current())
    inputWakes = input->inputArrived.Connect([this] { pacer_->NoteInput(); });
  double last = clock_.now();
  double nextStep = last;
  while (!quitRequested_ && !SignalReceived()) {
    const double wait = paused_ ? 0.25 : nextStep - clock_.now();
    if (wait > 0.0) clock_.sleep(wait);
    SDL_Event event;
    bool haveEvent = SDL_PollEvent(&event) != 0;
    while (haveEvent) {
      if (event.type == SDL_QUIT) quitRequested_ = true;
      if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window);
      platformEvent.Invoke(event);
      haveEvent = SDL_PollEvent(&event) != 0;
    }
    if (quitRequested_ || SignalReceived()) break;
    const double now = clock_.now();
    if (paused_) {
      last = nextStep = now;
      continue;
    }
    nextStep = std::max(nextStep + kStepSeconds, now - kStepSeconds);
    const double stepStart = stats.enabled() ? ThreadCpuSeconds() : 0.0;
    engine_.Step(std::min(now - last, kMaxFrameSeconds) * options_.speed);
    last = now;
    ++framesRun_;
    if (stats.enabled()) {
      const FrameCosts& drawing = windowRenderer_->costs();
      const double step = costs.step + ThreadCpuSeconds() - stepStart;
      costs = drawing;
      costs.step = step;
      costs.loop = ThreadCpuSeconds();
      costs.process = ProcessCpuSeconds();
    }
    stats.Tick(now, framesRun_, renderer_->framesDrawn(), renderer_->textureBytes(), FramePacer::Name(pacer_->pace()),
               costs);
    if (options_.frames >= 0 && framesRun_ >= options_.frames) break;
  }
  if (!options_.screenshot.empty()) renderer_->SaveScreenshot(options_.screenshot);
  Quit();
  return 0;
}

void Application::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      pacer_->SetVisibility(FramePacer::Visibility::Hidden);
      SetPaused(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      windowRenderer_->PresentWhole();
      pacer_->SetVisibility(FramePacer::Visibility::Focused);
      SetPaused(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: pacer_->SetVisibility(FramePacer::Visibility::Focused); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: pacer_->SetVisibility(FramePacer::Visibility::Unfocused); break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      windowRenderer_->PresentWhole();
      pacer_->RequestFrame();
      break;
    default: break;
  }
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
