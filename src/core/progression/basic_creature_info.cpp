/*
 * Turns an absolute level and element into an identifier through the loaded progression, throwing
 * std::logic_error when there is none.
 */
#include "core/progression/basic_creature_info.h"

#include <stdexcept>

#include "core/progression/progression_data.h"

namespace brimvale {

int BasicCreatureInfo::ID() const {
  const ProgressionData* progression = ProgressionData::Instance();
  if (!progression) throw std::logic_error("BasicCreatureInfo::ID needs the creature progression, which is not loaded");
  return progression->GetIDFromLevel(Level, Type);
}

}  // namespace brimvale
