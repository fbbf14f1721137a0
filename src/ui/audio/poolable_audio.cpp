/*
 * Returns its object to the pool, or destroys it, once the sound is over.
 */
#include "ui/audio/poolable_audio.h"

#include "core/object_pool.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"

namespace vorn::ui {

void PoolableAudio::OnStart() { audio = gameObject().GetComponent<engine::AudioSource>(); }

void PoolableAudio::OnUpdate() {
  // A missing source counts as finished, so such an object is released too.
  if (audio && audio->isPlaying()) return;
  if (auto* pool = vorn::general::ObjectPool::Instance())
    pool->ReturnToPool(&gameObject());
  else
    engine::Destroy(&gameObject());  // its pool went with the scene
}

}  // namespace vorn::ui
