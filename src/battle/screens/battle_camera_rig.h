#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace brimvale {

class BattleCreatureBehaviour;

// Moves the main camera in close on whichever creature's close-up is switched on (a special
// attack, a healing), and shakes it when a special attack lands.
class BattleCameraRig : public engine::Component {
 public:
  std::vector<engine::Ref<BattleCreatureBehaviour>> creatures;
  float wideSize = 5.0f;
  float closeSize = 3.6f;
  float followRate = 6.0f;

  void Shake(float strength, float seconds);

  void OnStart() override;
  void OnUpdate() override;

 private:
  glm::vec3 home_{0.0f};
  float shakeLeft_ = 0.0f;
  float shakeStrength_ = 0.0f;
  glm::vec3 focus_{0.0f};
};

}  // namespace brimvale
