/*
 * Turns a flat list of effect records into a map by attack type and element, which Find searches,
 * answering with the fallback when either key is missing.
 */
#include "battle/special_attack_particle_library.h"

#include "core/scene_instance.h"

namespace brimvale {

SpecialAttackParticleLibrary* SpecialAttackParticleLibrary::Instance() {
  return SceneInstance<SpecialAttackParticleLibrary>::Get();
}

void SpecialAttackParticleLibrary::OnCreate() {
  // Only an instance whose claim succeeds builds its map.
  if (SceneInstance<SpecialAttackParticleLibrary>::Claim(this)) Build();
}
void SpecialAttackParticleLibrary::OnDestroy() { SceneInstance<SpecialAttackParticleLibrary>::Release(this); }

void SpecialAttackParticleLibrary::Build() {
  library.clear();
  // Records are copied, so later edits to them have no effect until Build runs again.
  for (const auto& record : records) library[record.attackType][record.element] = record;
}

const SpecialAttackParticles& SpecialAttackParticleLibrary::Find(AttackType type, ElementType element) const {
  const auto byType = library.find(type);
  if (byType == library.end()) return fallbackParticles;
  const auto byElement = byType->second.find(element);
  return byElement == byType->second.end() ? fallbackParticles : byElement->second;
}

}  // namespace brimvale
