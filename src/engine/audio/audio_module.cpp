/*
 * Takes a snapshot of the sounding sources once per frame and passes it to an output backend, real
 * or silent. The constructor registers the module with the engine and the destructor takes it out
 * again if the engine still exists. Sources keep their own play state; only copies of it reach the
 * backend.
 */
#include "engine/audio/audio_module.h"

#include <spdlog/spdlog.h>

#include "engine/application.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/engine.h"

namespace engine {

AudioModule::AudioModule(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {
  engine_.AddModule(this);
}

AudioModule::~AudioModule() {
  if (Engine::Exists()) engine_.RemoveModule(this);
}

std::unique_ptr<AudioModule> AudioModule::Create(Engine& engine, bool headless) {
  std::unique_ptr<AudioBackend> backend;
  if (!headless) backend = SdlAudioBackend::Open();
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  spdlog::info("audio: {} output", backend->name());
  auto module = std::make_unique<AudioModule>(engine, std::move(backend));
  if (auto* app = Application::Current()) {
    // The handler holds a raw pointer to the backend. pauseSubscription_ is declared after
    // backend_, so it is destroyed before it.
    AudioBackend* output = module->backend_.get();
    module->pauseSubscription_ = app->pauseChanged.Connect([output](bool paused) { output->SetPaused(paused); });
  }
  return module;
}

void AudioModule::AfterRender() {
  const double elapsed = engine_.clock().unscaledDeltaTime;
  std::vector<Voice> voices;
  for (AudioSource* source : AudioSource::Enabled()) {
    if (!source->IsAlive()) continue;
    // Advancing comes before the voice check, so a one-shot that ends in this frame is already
    // left out of the list.
    source->Advance(elapsed);
    if (!source->hasVoice()) continue;
    Voice voice;
    voice.id = source->voiceId();
    voice.serial = source->playSerial();
    voice.clip = source->clip();
    voice.gain = source->OutputGain();
    voice.pitch = source->pitch();
    voice.loop = source->loop;
    voice.paused = source->isPaused();
    voice.startSeconds = source->time();
    voices.push_back(std::move(voice));
  }
  // An empty list is submitted too, which is how the backend learns that the last voice has
  // stopped.
  backend_->Submit(std::move(voices));
}

}  // namespace engine
