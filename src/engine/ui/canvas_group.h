#pragma once

#include "engine/component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Opacity and interaction switch for a whole subtree; nested groups combine unless a group
// ignores its parents.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  DrawRole drawRole() const override { return DrawRole::Group; }

  // What the groups at and above an object add up to.
  static float EffectiveAlpha(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);
  static bool BlocksRaycasts(const GameObject& object);
};

}  // namespace engine::ui
