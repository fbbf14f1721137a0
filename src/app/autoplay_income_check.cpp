/*
 * Adds up the income of each creature on the nodes afresh and compares the total with the running
 * figure in ResourceManager.
 */
#include "app/autoplay_income_check.h"

#include <cmath>

#include <fmt/format.h>

#include "economy/resource_manager.h"
#include "field/creature_behaviour.h"
#include "field/node_manager.h"

namespace brimvale::app {

AutoplayIncomeCheck::Result AutoplayIncomeCheck::Check() {
  Result result;
  const auto* resources = ResourceManager::Instance();
  const auto* nodes = NodeManager::Instance();
  // Without both managers the default Result comes back: ok, with zero creatures.
  if (!resources || !nodes) return result;
  result.held = resources->CurrentIncomePerSecond;
  for (const CreatureBehaviour* creature : nodes->Creatures()) {
    result.summed += creature->CreatureIncome();
    ++result.creatures;
  }
  // Relative for sums above 1, absolute below: 5,000,000 allows 0.005, an empty field 1e-9.
  const double tolerance = 1e-9 * std::max(1.0, std::abs(result.summed));
  result.ok = std::abs(result.held - result.summed) <= tolerance;
  return result;
}

std::string AutoplayIncomeCheck::Result::Describe() const {
  return fmt::format("income check {}: held {} summed {} over {} creatures", ok ? "ok" : "failed", held, summed,
                     creatures);
}

}  // namespace brimvale::app
