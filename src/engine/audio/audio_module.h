#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/engine_module.h"
#include "engine/event.h"

namespace engine {

class Engine;

// After each frame: moves every enabled source along the frame clock and hands the voices of
// those that play to the backend.
class AudioModule : public EngineModule {
 public:
  AudioModule(Engine& engine, std::unique_ptr<AudioBackend> backend);
  ~AudioModule() override;
  AudioModule(const AudioModule&) = delete;
  AudioModule& operator=(const AudioModule&) = delete;

  // The SDL device, or the null backend when headless or when no device opens. Follows the
  // application's pause when one exists.
  static std::unique_ptr<AudioModule> Create(Engine& engine, bool headless);

  void AfterRender() override;
  AudioBackend& backend() { return *backend_; }

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  Subscription pauseSubscription_;
};

}  // namespace engine
