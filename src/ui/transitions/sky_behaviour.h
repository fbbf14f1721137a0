#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace brimvale {

struct SkyPreset {
  std::string texture;  // e.g. "art/backgrounds/sky_day.svg"
  glm::vec4 ambientLightingColour{1.0f};
  std::vector<engine::Ref<engine::ParticleSystem>> weatherParticles;
};

// A strip of scenery that scrolls sideways without end: the plane and a twin one width to its
// right move together and jump back by a width, so the art must tile horizontally.
struct SkyLayer {
  engine::Ref<engine::SpriteRenderer> plane;
  float offsetScrollRate = 0.0f;  // widths per second of real time
  glm::vec2 offset{0.0f};
  engine::Ref<engine::SpriteRenderer> twin;
  float homeX = 0.0f;
};

// The sky behind a scene: presets of sky picture, ambient light and weather, and drifting layers.
class SkyBehaviour : public engine::Component {
 public:
  std::vector<SkyPreset> skyPresets;
  engine::Ref<engine::SpriteRenderer> skyRenderer;
  std::vector<SkyLayer> layers;
  int gradientID = 0;

  // The scene's ambient light: what the scene tints by, raised on every preset change.
  engine::Event<glm::vec4> ambientLightChanged;
  glm::vec4 ambientLight() const { return ambientLight_; }

  // Day and dusk from assets/art/backgrounds.
  static std::vector<SkyPreset> StandardPresets();

  void SetPreset(int id);
  void NextPreset();

  void OnStart() override;
  void OnUpdate() override;

 private:
  void SetWeather(int id, bool on);
  void PlaceLayer(SkyLayer& layer);
  glm::vec4 ambientLight_{1.0f};
};

}  // namespace brimvale
