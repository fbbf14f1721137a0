#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/engine.h"
#include "support/test_world.h"

namespace brimvale::audio_test {

// A loaded empty scene and an audio module on the null backend.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() : audio(world.engine(), std::make_unique<engine::NullAudioBackend>()) {
    world.RegisterScene(0, "Field", [](engine::Scene&) {});
    world.RegisterScene(1, "Battle", [](engine::Scene&) {});
    world.LoadScene(0);
  }

  engine::NullAudioBackend& output() { return static_cast<engine::NullAudioBackend&>(audio.backend()); }

  testing_support::TestWorld world;
  engine::AudioModule audio;
};

// A clip of constant level at a low rate, so lengths come out in round numbers.
inline std::shared_ptr<engine::AudioClip> FlatClip(float seconds, float level = 0.5f, int frequency = 100,
                                                   std::string name = "flat") {
  return engine::AudioClip::Create(std::move(name), 1, frequency,
                                   std::vector<float>(static_cast<std::size_t>(seconds * frequency), level));
}

}  // namespace brimvale::audio_test
