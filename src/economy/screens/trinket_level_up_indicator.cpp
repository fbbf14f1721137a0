/*
 * Shows or hides its own object by whether a trinket can level up, checked at the start and again
 * on each slow update.
 */
#include "economy/screens/trinket_level_up_indicator.h"

#include "core/game_manager.h"
#include "economy/trinket_manager.h"
#include "engine/game_object.h"

namespace brimvale {

void TrinketLevelUpIndicator::OnStart() {
  slowUpdate = GameManager::OnSlowUpdate.Connect([this] { Refresh(); });
  Refresh();
}

void TrinketLevelUpIndicator::Refresh() {
  const auto* trinkets = TrinketManager::Instance();
  gameObject().SetActive(trinkets && trinkets->AnyLevelUpAvailable());
}

}  // namespace brimvale
