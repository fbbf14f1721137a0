#pragma once

#include <map>

#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/event.h"

namespace brimvale {

// Counts of the battle items per kind.
class ConsumableManager : public engine::Component {
 public:
  static ConsumableManager* Instance();

  engine::Event<> OnConsumableUpdate;

  double GetTotal(Consumable type) const;
  void Add(Consumable toAdd, double amount);
  void Set(Consumable type, double amount);
  // Uses one; false, changing nothing, when none is left.
  bool Consume(Consumable toUse);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::map<Consumable, double> consumableTotals;
};

}  // namespace brimvale
