#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/engine.h"

namespace engine {
struct StandardModules;
}

namespace testing_support {

class LogCapture;
class InputDriver;

// A headless engine for one test: seeded random source, stepped clock, temporary data
// directory, fresh static state and captured log lines.
class TestWorld {
 public:
  explicit TestWorld(std::uint64_t seed = 1);
  // A world over a data directory that outlives it: the same device started again.
  TestWorld(std::uint64_t seed, std::filesystem::path keptDataDir);
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  engine::Engine& engine() { return *engine_; }

  // Advances time at 60 frames per second; a remainder becomes one shorter frame.
  void Step(double seconds);
  void StepFrames(int frames);
  void StepFrame(double seconds = 1.0 / 60.0) { engine_->Step(seconds); }

  void RegisterScene(int buildIndex, std::string name, engine::SceneBuilder builder);
  // Loads at once, as the program does with its first scene.
  void LoadScene(int buildIndex);
  // The game's own scenes, frame systems and run-on-load initialisers, as the program starts them.
  void BootGame();

  // Injected pointer and key input through the input module (created on first use).
  InputDriver& input();
  // A press and release at the centre of a widget's rectangle, through the input module.
  void Click(const engine::Component& widget);
  void Click(glm::vec2 screenPoint);
  void Drag(glm::vec2 fromScreen, glm::vec2 toScreen, int frames = 10);

  const std::filesystem::path& dataDir() const { return dataDir_; }

  std::vector<std::string> LogLines() const;
  bool LogContains(const std::string& text) const;
  void ClearLog();

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::StandardModules> modules_;
  std::unique_ptr<InputDriver> input_;
  std::filesystem::path dataDir_;
  bool ownsDataDir_ = true;
  std::shared_ptr<LogCapture> log_;
};

}  // namespace testing_support
