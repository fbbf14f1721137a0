/*
 * Runs an engine for a test in a data directory of its own and captures its log. The constructor
 * redirects logging and the data directory before it creates the engine, and the destructor takes
 * things down in reverse dependency order. Tests then advance time with Step or StepFrames, start
 * the real game with BootGame or register their own scenes, and act through the lazily made
 * InputDriver.
 */
#include "support/test_world.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <unistd.h>

#include "engine/resources.h"
#include "engine/standard_modules.h"
#include "engine/ui/rect_transform.h"
#include "support/input_driver.h"
#include "engine/run_on_load.h"
#include "platform/data_directory.h"
#include "scenes/scene_registry.h"

namespace testing_support {

class LogCapture : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // Returns a copy made under the sink's mutex, so the caller can read it while other threads go
  // on logging.
  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 protected:
  // The base sink already holds mutex_ here, so locking it again would deadlock. The payload is
  // only a view, hence the copy; it is the bare message without time or level.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    lines_.emplace_back(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}

 private:
  std::vector<std::string> lines_;
};

namespace {
std::filesystem::path MakeTempDir() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("brimvale-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Clears what an earlier process with the same id may have left behind.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

// The other constructor marks the directory as kept, so ownership is set once it has finished.
TestWorld::TestWorld(std::uint64_t seed) : TestWorld(seed, MakeTempDir()) { ownsDataDir_ = true; }

TestWorld::TestWorld(std::uint64_t seed, std::filesystem::path keptDataDir)
    : dataDir_(std::move(keptDataDir)), ownsDataDir_(false), log_(std::make_shared<LogCapture>()) {
  std::filesystem::create_directories(dataDir_);
  auto logger = std::make_shared<spdlog::logger>("test", log_);
  logger->set_level(spdlog::level::trace);
  spdlog::set_default_logger(logger);
  engine::RunOnLoad::ResetStatics();
  platform::DataDirectory::Set(dataDir_);
  engine_ = std::make_unique<engine::Engine>(seed);
}

TestWorld::~TestWorld() {
  // The driver may own an input module built on the engine, and the standard modules use the
  // engine as well, so both go before it.
  input_.reset();
  modules_.reset();
  engine_.reset();
  engine::RunOnLoad::ResetStatics();
  platform::DataDirectory::Reset();
  if (!ownsDataDir_) return;
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

void TestWorld::Step(double seconds) {
  constexpr double frame = 1.0 / 60.0;
  // The small addition keeps rounding from losing a frame when the time is a whole number of
  // frames. Step(0.025) is 1.5 frames: one full frame, then a shorter step of about 0.0083
  // seconds.
  const long whole = static_cast<long>(std::floor(seconds / frame + 1e-9));
  for (long i = 0; i < whole; ++i) engine_->Step(frame);
  const double rest = seconds - whole * frame;
  if (rest > 1e-9) engine_->Step(rest);
}

void TestWorld::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Step(1.0 / 60.0);
}

void TestWorld::RegisterScene(int buildIndex, std::string name, engine::SceneBuilder builder) {
  engine_->RegisterScene({buildIndex, std::move(name), std::move(builder)});
}

void TestWorld::LoadScene(int buildIndex) { engine_->LoadSceneNow(buildIndex); }

InputDriver& TestWorld::input() {
  // The driver settles on an input module when it is made, so one that is already running at the
  // first use is the one it drives.
  if (!input_) input_ = std::make_unique<InputDriver>(*this);
  return *input_;
}

// Clicks the centre of the widget's rectangle as a screen point and does not call the widget, so
// whatever receives input at that point gets the click.
void TestWorld::Click(const engine::Component& widget) {
  auto* rect = widget.gameObject().GetComponent<engine::ui::RectTransform>();
  if (!rect) throw std::logic_error("Click: " + widget.gameObject().name() + " has no RectTransform");
  Click(rect->ScreenCenter());
}

void TestWorld::Click(glm::vec2 screenPoint) { input().Click(screenPoint); }

void TestWorld::Drag(glm::vec2 fromScreen, glm::vec2 toScreen, int frames) { input().Drag(fromScreen, toScreen, frames); }

void TestWorld::BootGame() {
  // A second call keeps the modules that are already running.
  if (!modules_) modules_ = std::make_unique<engine::StandardModules>(*engine_, true);
  brimvale::scenes::RegisterScenes(*engine_);
  engine::RunOnLoad::RunAll();
  engine_->LoadSceneNow(0);
}

std::vector<std::string> TestWorld::LogLines() const { return log_->Lines(); }

bool TestWorld::LogContains(const std::string& text) const {
  // Looks at one message at a time, so text spread over two messages is not found.
  for (const auto& line : log_->Lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

void TestWorld::ClearLog() { log_->Clear(); }

}  // namespace testing_support
