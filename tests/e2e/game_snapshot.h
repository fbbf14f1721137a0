#pragma once

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/shared_types.h"

namespace testing_support {

// What a player would call their progress, read from the live managers of the field.
struct GameSnapshot {
  struct FieldCreature {
    int node = 0;
    int creatureId = 0;
    brimvale::ElementType element = brimvale::ElementType::Grass;
    bool operator==(const FieldCreature&) const = default;
  };

  double gold = 0.0;
  double gems = 0.0;
  std::vector<brimvale::ElementType> unlockedElements;
  std::map<std::string, double> stats;
  std::vector<FieldCreature> field;
  std::vector<int> tutorialStepsCompleted;

  bool operator==(const GameSnapshot&) const = default;

  // The field scene's managers as they stand; members whose manager is absent stay empty.
  static GameSnapshot OfRunningGame();
  int HighestCreatureId() const;
};

void PrintTo(const GameSnapshot& snapshot, std::ostream* out);

}  // namespace testing_support
