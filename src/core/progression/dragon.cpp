/*
 * Finds a creature's power-level entry in the loaded progression and instantiates its effect
 * templates, the background one under a holder object and the foreground one under the model
 * itself.
 */
#include "core/progression/dragon.h"

#include "core/progression/progression_data.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace brimvale {

void Dragon::OnCreate() {
  if (!anim) anim = gameObject().GetComponentInChildren<engine::Animator>(true);
}

engine::GameObject& Dragon::ParticleHolder() {
  // The holder is remembered for later calls; if it has been destroyed, the reference tests false
  // and the search runs again.
  if (!PowerLevelParticleHolder) {
    engine::GameObject* holder = gameObject().FindChild(kParticleHolderName);
    if (!holder) holder = engine::CreateGameObject(kParticleHolderName, &gameObject());
    PowerLevelParticleHolder = holder;
  }
  return *PowerLevelParticleHolder;
}

void Dragon::SetUpPowerLevelParticles(int id, ElementType type, bool foregroundParticles) {
  const ProgressionData* progression = ProgressionData::Instance();
  if (!progression) return;
  const PowerLevelObjectHolder* entry = progression->GetPowerLevelObject(id, type);
  if (!entry) return;
  // ParticleHolder is called only when there is a background effect, so no empty holder is
  // created.
  if (!entry->backgroundEffect.empty()) engine::Resources::Instantiate(entry->backgroundEffect, &ParticleHolder());
  if (foregroundParticles && !entry->foregroundEffect.empty())
    engine::Resources::Instantiate(entry->foregroundEffect, &gameObject());
}

}  // namespace brimvale
