/*
 * Switches sky presets and scrolls strips of scenery sideways. SetPreset changes weather, ambient
 * light and sky picture together and announces the light by event. OnStart records each new
 * layer's home position and makes its twin; OnUpdate then advances the offsets, and PlaceLayer
 * turns them into positions.
 */
#include "ui/transitions/sky_behaviour.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"

namespace brimvale {

std::vector<SkyPreset> SkyBehaviour::StandardPresets() {
  return {{"art/backgrounds/sky_day.svg", {1.0f, 1.0f, 1.0f, 1.0f}, {}},
          {"art/backgrounds/sky_dusk.svg", {1.0f, 0.78f, 0.7f, 1.0f}, {}}};
}

void SkyBehaviour::SetPreset(int id) {
  if (id < 0 || id >= static_cast<int>(skyPresets.size())) {
    spdlog::error("No skybox exists for this id");
    return;
  }
  // gradientID still names the old preset here. Switching off first also leaves particles on that
  // both presets share.
  SetWeather(gradientID, false);
  gradientID = id;
  SetWeather(gradientID, true);
  const SkyPreset& preset = skyPresets[static_cast<std::size_t>(id)];
  // Stored before the event, so a listener that calls ambientLight() gets the new colour.
  ambientLight_ = preset.ambientLightingColour;
  ambientLightChanged.Invoke(ambientLight_);
  if (skyRenderer) skyRenderer->sprite = preset.texture;
}

void SkyBehaviour::NextPreset() {
  if (skyPresets.empty()) return;
  SetPreset((gradientID + 1) % static_cast<int>(skyPresets.size()));
}

void SkyBehaviour::SetWeather(int id, bool on) {
  // gradientID is a public field and may lie outside the list, so the index is checked here too.
  if (id < 0 || id >= static_cast<int>(skyPresets.size())) return;
  for (const auto& particles : skyPresets[static_cast<std::size_t>(id)].weatherParticles)
    if (particles) particles->gameObject().SetActive(on);
}

void SkyBehaviour::OnStart() {
  for (SkyLayer& layer : layers) {
    if (!layer.plane || layer.twin) continue;
    engine::GameObject& plane = layer.plane->gameObject();
    // Read before any scrolling, because PlaceLayer overwrites the plane's x and works from homeX.
    layer.homeX = plane.transform().localPosition.x;
    engine::GameObject* twin = engine::CreateGameObject(plane.name() + " (twin)", plane.parent());
    auto& renderer = twin->AddComponent<engine::SpriteRenderer>();
    renderer.sprite = layer.plane->sprite;
    renderer.stylesheet = layer.plane->stylesheet;
    renderer.size = layer.plane->size;
    renderer.color = layer.plane->color;
    renderer.sortingLayerName = layer.plane->sortingLayerName;
    renderer.sortingOrder = layer.plane->sortingOrder;
    twin->transform().localPosition = plane.transform().localPosition;
    twin->transform().localScale = plane.transform().localScale;
    layer.twin = &renderer;
    // Moves the twin beside the plane at once; until then it lies exactly on top of it.
    PlaceLayer(layer);
  }
}

void SkyBehaviour::OnUpdate() {
  for (SkyLayer& layer : layers) {
    layer.offset.x += layer.offsetScrollRate * engine::Time::unscaledDeltaTime();
    layer.offset.y = 0.0f;
    PlaceLayer(layer);
  }
}

void SkyBehaviour::PlaceLayer(SkyLayer& layer) {
  if (!layer.plane) return;
  const float width = layer.plane->size.x * layer.plane->transform().localScale.x;
  // Only the fraction of the offset counts: with width 20, offset 2.25 shifts by 5, so the plane
  // is at homeX - 5 and the twin at homeX + 15. Because of floor, -0.25 counts as 0.75.
  const float shift = (layer.offset.x - std::floor(layer.offset.x)) * width;
  layer.plane->transform().localPosition.x = layer.homeX - shift;
  if (layer.twin) layer.twin->transform().localPosition.x = layer.homeX - shift + width;
}

}  // namespace brimvale
