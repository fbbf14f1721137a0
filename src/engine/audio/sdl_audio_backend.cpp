/*
 * Opens an SDL output device and lets its callback pull stereo float samples from a VoiceMixer.
 * Open builds the mixer before the device, because the callback needs it from its first run. The
 * main thread reaches the mixer through Submit, while SDL's audio thread reaches it through
 * Callback.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <spdlog/spdlog.h>

namespace engine {

namespace {
constexpr int kFrequency = 44100;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    spdlog::warn("audio: no audio driver ({}); continuing without sound", SDL_GetError());
    return nullptr;
  }
  auto mixer = std::make_unique<VoiceMixer>(kFrequency);
  SDL_AudioSpec wanted{};
  wanted.freq = kFrequency;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = &SdlAudioBackend::Callback;
  // SDL keeps this raw pointer. Moving the unique_ptr into the backend later leaves the mixer at
  // the same address, so it stays valid.
  wanted.userdata = mixer.get();
  // No changes allowed: SDL converts to whatever the device takes, the mixer always writes this.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    spdlog::warn("audio: no output device ({}); continuing without sound", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(device, std::move(mixer), driver ? driver : "?"));
}

SdlAudioBackend::SdlAudioBackend(SDL_AudioDeviceID device, std::unique_ptr<VoiceMixer> mixer, std::string driver)
    : device_(device), mixer_(std::move(mixer)), driver_(std::move(driver)) {
  // SDL opens devices paused; without this call the callback would not run.
  SDL_PauseAudioDevice(device_, 0);
  spdlog::info("audio: output through SDL driver \"{}\" at {} Hz", driver_, kFrequency);
}

SdlAudioBackend::~SdlAudioBackend() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioBackend::name() const { return "sdl:" + driver_; }

void SdlAudioBackend::SetPaused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

void SdlAudioBackend::Callback(void* user, Uint8* stream, int length) {
  // One frame is two floats, 8 bytes, so a buffer of 8192 bytes holds 1024 frames.
  const int frames = length / static_cast<int>(2 * sizeof(float));
  static_cast<VoiceMixer*>(user)->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
