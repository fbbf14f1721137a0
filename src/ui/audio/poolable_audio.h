#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class AudioSource;
}

namespace vorn::ui {

// A pooled sound: goes back to the pool by itself once its source has stopped.
class PoolableAudio : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audio;

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace vorn::ui
