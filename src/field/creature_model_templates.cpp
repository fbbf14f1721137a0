/*
 * Gathers the field's template registrations into one call: dragon models first, then the
 * power-level effects.
 */
#include "field/creature_model_templates.h"

#include "field/creature_model.h"
#include "field/field_effects.h"

namespace brimvale {

void CreatureModelTemplates::RegisterAll() {
  CreatureModel::RegisterDragonTemplates();
  FieldEffects::RegisterPowerLevelTemplates();
}

}  // namespace brimvale
