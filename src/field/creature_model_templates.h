#pragma once

namespace brimvale {

// Everything the field builds by resource path or pool id: the creature models
// "Dragons/<DragonID>" and the power-level effects "Effects/PowerSparkles1/2",
// "Effects/PowerAura1/2". Call once at start-up, before the first scene loads.
class CreatureModelTemplates {
 public:
  static void RegisterAll();
};

}  // namespace brimvale
