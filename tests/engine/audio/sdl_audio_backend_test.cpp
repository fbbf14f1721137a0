/*
 * Checks which output the audio module picks and whether sound really reaches a device. SDL
 * chooses its driver from environment variables, so each test sets them before it creates the
 * module. Headless mode or a driver that fails to open leads to the null output. The last test
 * lets SDL write the mixed sound to a file and measures it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/audio_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/game_object.h"

namespace brimvale::audio_test {
namespace {

// Sets an environment variable for one test.
class ScopedEnv {
 public:
  // Keeps only the pointer to the name, so pass a literal; setenv copies the value, so a temporary
  // is fine there.
  ScopedEnv(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
  ~ScopedEnv() { ::unsetenv(name_); }

 private:
  const char* name_;
};

TEST(SdlAudioBackendTest, MissingDriverFallsBackToTheNullOutput) {
  testing_support::TestWorld world;
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  auto module = engine::AudioModule::Create(world.engine(), false);
  EXPECT_EQ(module->backend().name(), "null");
  // The failure is logged and not thrown, so a machine without sound can still run the game.
  EXPECT_TRUE(world.LogContains("continuing without sound"));
}

TEST(SdlAudioBackendTest, HeadlessUsesTheNullOutput) {
  testing_support::TestWorld world;
  EXPECT_EQ(engine::AudioModule::Create(world.engine(), true)->backend().name(), "null");
}

TEST(SdlAudioBackendTest, DummyDriverOpensADevice) {
  testing_support::TestWorld world;
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  auto module = engine::AudioModule::Create(world.engine(), false);
  EXPECT_EQ(module->backend().name(), "sdl:dummy");
}

// The disk driver writes what the callback mixed, so the whole path from a source to the
// device is heard, as it were, in a file.
TEST(SdlAudioBackendTest, DeviceCallbackMixesPlayingSources) {
  // The process id keeps test runs at the same time from sharing one file.
  const auto file = std::filesystem::temp_directory_path() / ("brimvale-disk-audio-" + std::to_string(::getpid()));
  {
    testing_support::TestWorld world;
    world.RegisterScene(0, "Field", [](engine::Scene&) {});
    world.LoadScene(0);
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    ScopedEnv delay("SDL_DISKAUDIODELAY", "1");
    auto module = engine::AudioModule::Create(world.engine(), false);
    ASSERT_EQ(module->backend().name(), "sdl:disk");
    auto& source = engine::CreateGameObject("source")->AddComponent<engine::AudioSource>();
    source.SetClip(FlatClip(2.0f, 0.5f, 44100));
    source.loop = true;
    source.Play();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < until) {
      world.StepFrame();
      // Real time has to pass here, because SDL calls for samples from its own thread and not from
      // StepFrame.
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  }
  // Opened only after the block above has destroyed the module, so nothing is still writing to the
  // file.
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  float s = 0.0f;
  while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
  // Removed before the checks, since a failing ASSERT returns and would leave the file behind.
  std::filesystem::remove(file);
  ASSERT_GT(samples.size(), 1000u);
  float loudest = 0.0f;
  for (float x : samples) loudest = std::max(loudest, std::fabs(x));
  // The peak is used because the file may hold silence as well; at full volume and with no mixer
  // group the clip's level of 0.5 must arrive unchanged.
  EXPECT_NEAR(loudest, 0.5f, 0.01f);
}

}  // namespace
}  // namespace brimvale::audio_test
