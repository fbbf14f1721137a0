#pragma once

#include <map>
#include <vector>

#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/resources.h"

namespace brimvale {

// One special attack's look: which attack type and element it belongs to, how long after the
// attack's start the hit lands, and the effect to build.
struct SpecialAttackParticles {
  AttackType attackType = AttackType::Quick;
  ElementType element = ElementType::Grass;
  float damageDelay = 0.3f;
  engine::TemplateFactory effect;
};

// Every special-attack effect by attack type and element, with a fallback for missing pairs.
class SpecialAttackParticleLibrary : public engine::Component {
 public:
  static SpecialAttackParticleLibrary* Instance();

  std::vector<SpecialAttackParticles> records;
  SpecialAttackParticles fallbackParticles;

  // A later record for the same pair replaces the earlier one.
  void Build();
  const SpecialAttackParticles& Find(AttackType type, ElementType element) const;

  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::map<AttackType, std::map<ElementType, SpecialAttackParticles>> library;
};

}  // namespace brimvale
