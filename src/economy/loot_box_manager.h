#pragma once

#include <vector>

#include "core/data/chest_data.h"
#include "economy/loot_box_output.h"
#include "economy/resolved_lootbox.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace brimvale {

// Opens chests: picks a few different trinkets and splits the chest's pieces among them.
class LootBoxManager : public engine::Component {
 public:
  static constexpr const char* kModelFolder = "ChestPrefabs/";

  static LootBoxManager* Instance();

  std::vector<ResolvedLootbox> lootboxes;
  // A chest was opened and its pieces granted; the chest window shows it.
  engine::Event<const std::vector<LootBoxOutput>&, const ResolvedLootbox&> BoxOpened;

  void Initialise(const ChestData& data);
  // Grants the pieces at once, then hands them to the chest window to show.
  std::vector<LootBoxOutput> OpenBox(int boxID);

  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace brimvale
