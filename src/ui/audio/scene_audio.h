#pragma once

#include "core/object_pool.h"

namespace engine {
class GameObject;
}

namespace brimvale {

// What a scene needs for sound: the music manager (kept from an earlier scene when there is
// one), the scene's audio manager with every effect and its track, and the pooled sources.
class SceneAudio {
 public:
  static constexpr int kPooledSources = 12;

  // Call from a scene builder.
  static void Add(int sceneBuildIndex);
  // The "Audio Source" entry for the scene's object pool.
  static vorn::general::PoolableObject PoolEntry(int amount = kPooledSources);
  // One inactive pooled source, routed to the effects group.
  static engine::GameObject* CreatePooledSource(engine::GameObject* parent);
};

}  // namespace brimvale
