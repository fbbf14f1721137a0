/*
 * Loads the chest records and opens them by index. Initialise pairs each record with its sound and
 * model path; OpenBox then draws distinct trinkets, divides the chest's pieces, adds them as XP
 * and finally raises BoxOpened. A TrinketManager must exist by the time a chest is opened, or the
 * result is empty.
 */
#include "economy/loot_box_manager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/data/data_importer.h"
#include "core/scene_instance.h"
#include "economy/trinket_manager.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/run_on_load.h"
#include "ui/audio/audio_manager.h"

namespace brimvale {

LootBoxManager* LootBoxManager::Instance() { return SceneInstance<LootBoxManager>::Get(); }

void LootBoxManager::OnCreate() { SceneInstance<LootBoxManager>::Claim(this); }

void LootBoxManager::OnDestroy() { SceneInstance<LootBoxManager>::Release(this); }

void LootBoxManager::Initialise(const ChestData& data) {
  lootboxes.clear();
  auto* audio = vorn::ui::AudioManager::Instance();
  for (const Lootbox& chest : data.Chests) {
    ResolvedLootbox resolved{chest, audio ? audio->GetClip(chest.OpenClipID) : nullptr,
                             kModelFolder + chest.BoxPrefabID};
    // A missing model is only logged. The chest is still added, so that positions in lootboxes,
    // which OpenBox takes as boxID, match the order of the data.
    if (!engine::Resources::HasTemplate(resolved.modelPath))
      spdlog::warn("Chest \"{}\": no model {}", chest.ChestName, resolved.modelPath);
    lootboxes.push_back(std::move(resolved));
  }
}

std::vector<LootBoxOutput> LootBoxManager::OpenBox(int boxID) {
  std::vector<LootBoxOutput> outputs;
  auto* trinkets = TrinketManager::Instance();
  if (boxID < 0 || boxID >= static_cast<int>(lootboxes.size()) || !trinkets) {
    spdlog::error("Cannot open chest {}: {}", boxID, trinkets ? "no such chest" : "no trinket manager");
    return outputs;
  }
  // A copy of the list, since every pick is erased from it so that no trinket comes up twice.
  std::vector<std::shared_ptr<Trinket>> candidates = trinkets->Trinkets();
  const ResolvedLootbox& box = lootboxes[boxID];
  int remaining = box.record.TotalCount;

  // The upper bound is exclusive, hence the added one.
  int types = engine::Random::Range(box.record.MinTypes, box.record.MaxTypes + 1);
  // Data that asks for more trinkets than exist, or than there are pieces, would pick from an
  // empty list or hand out negative pieces.
  const int typeLimit = std::min(static_cast<int>(candidates.size()), remaining);
  if (types > typeLimit || types < 1) {
    spdlog::warn("Chest \"{}\": {} trinket kinds asked, {} possible", box.record.ChestName, types, typeLimit);
    // std::clamp needs its lower bound no higher than its upper one. With no trinkets or no pieces
    // the limit is 0, both bounds become 0 and the loop is skipped.
    types = std::clamp(types, std::min(1, typeLimit), typeLimit);
  }

  for (int i = 1; i <= types; ++i) {
    const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
    std::shared_ptr<Trinket> trinket = candidates[pick];
    candidates.erase(candidates.begin() + pick);
    // The last trinket takes the whole rest, so the amounts add up to TotalCount. With 100 pieces
    // and 3 kinds, the first gets 1 to 49; if it takes 40, the second gets 1 to 29 of the
    // remaining 60.
    int amount = remaining;
    if (i < types) {
      // Less than half of what is left, and at least one piece kept for each trinket after this.
      const int most = std::min(remaining / 2 - 1, remaining - (types - i));
      amount = engine::Random::Range(1, most + 1);
    }
    trinket->AddXP(amount);
    outputs.push_back({trinket, amount});
    remaining -= amount;
  }

  BoxOpened.Invoke(outputs, box);
  return outputs;
}

}  // namespace brimvale

ENGINE_STATIC_RESET("LootBoxManager", brimvale::SceneInstance<brimvale::LootBoxManager>::Reset)
BRIMVALE_DATA_APPLIER(brimvale::DataApplyStep::LootBoxManager, "LootBoxManager",
                      [](const brimvale::DataApplyContext& context) {
                        if (auto* manager = brimvale::LootBoxManager::Instance())
                          manager->Initialise(context.data.storedChestData);
                      })
