#pragma once

#include "core/progression/creature_info.h"
#include "core/shared_types.h"

namespace brimvale {

// A creature described by absolute level and element: tamers' teams and battle teams.
struct BasicCreatureInfo {
  int Level = 0;
  ElementType Type = ElementType::Grass;

  BasicCreatureInfo() = default;
  BasicCreatureInfo(int level, ElementType type) : Level(level), Type(type) {}
  explicit BasicCreatureInfo(const CreatureInfo& info) : Level(info.ID), Type(info.Type) {}

  // Identifier of (Level, Type); needs the loaded progression.
  int ID() const;

  bool operator==(const BasicCreatureInfo&) const = default;

  template <class V>
  void Fields(V& v) {
    v("Level", Level);
    v("Type", Type);
  }
};

}  // namespace brimvale
