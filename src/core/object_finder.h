/*
 * Walks the root objects of the active scene, skipping those no longer alive, and asks each for
 * components in its subtree. One search stops at the first hit, the other joins the hits of every
 * live root. With no active scene the result is null or an empty list.
 */
#pragma once

#include <vector>

#include "engine/engine.h"

namespace brimvale {

// Searches the active scene, inactive objects included, root by root in scene order.
class ObjectFinder {
 public:
  template <class T>
  static T* FindObjectOfType() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    for (const auto& root : scene->rootObjects())
      if (root->IsAlive())
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
  }

  template <class T>
  static std::vector<T*> FindAllObjectsOfType() {
    std::vector<T*> all;
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return all;
    for (const auto& root : scene->rootObjects()) {
      if (!root->IsAlive()) continue;
      auto found = root->GetComponentsInChildren<T>(true);
      all.insert(all.end(), found.begin(), found.end());
    }
    return all;
  }
};

}  // namespace brimvale
