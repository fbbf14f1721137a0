#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/voice_mixer.h"

namespace engine {

// The default sound device through SDL2; its callback only mixes what the main thread handed over.
class SdlAudioBackend : public AudioBackend {
 public:
  // Null, with the reason logged, when there is no audio driver or device.
  static std::unique_ptr<SdlAudioBackend> Open();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  std::string name() const override;
  void Submit(std::vector<Voice> voices) override { mixer_->Submit(std::move(voices)); }
  void SetPaused(bool paused) override;

  int frequency() const { return mixer_->outputFrequency(); }

 private:
  SdlAudioBackend(SDL_AudioDeviceID device, std::unique_ptr<VoiceMixer> mixer, std::string driver);
  static void Callback(void* user, Uint8* stream, int length);

  SDL_AudioDeviceID device_;
  std::unique_ptr<VoiceMixer> mixer_;  // outlives the device, which is closed first
  std::string driver_;
};

}  // namespace engine
