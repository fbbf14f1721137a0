/*
 * Keeps a single shared income record, created on first use; a capture multiplies income by its
 * multiplier, and the static reset restores zero.
 */
#include "minigame/minigame_info.h"

#include "economy/resource_manager.h"
#include "engine/run_on_load.h"

namespace brimvale {

MinigameInfo& MinigameInfo::Shared() {
  static MinigameInfo info;
  return info;
}

void MinigameInfo::CaptureIncome() {
  if (const auto* resources = ResourceManager::Instance())
    currentGoldPerSec = resources->CurrentIncomePerSecond * resources->IncomeMultiplier();
}

}  // namespace brimvale

ENGINE_STATIC_RESET("MinigameInfo", [] { brimvale::MinigameInfo::Shared() = {}; })
