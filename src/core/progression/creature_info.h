#pragma once

#include <string>

#include "core/shared_types.h"

namespace brimvale {

// One creature kind, built from its DragonData record.
struct CreatureInfo {
  int ID = 0;  // index of the kind within its element
  std::string Name;
  std::string Description;
  ElementType Type = ElementType::Grass;
  std::string SpecialAttackName;
  AttackType SpecialAttack = AttackType::Quick;
  std::string ModelTemplate;  // "Dragons/<DragonID>", built with engine::Resources::Instantiate
  float AttackModifier = 0.0f;
  float DefenceModifier = 0.0f;
  float SpeedModifier = 0.0f;
};

}  // namespace brimvale
