/*
 * Ties the creatures on the field to the save system. On scene load the handler takes
 * NodeManager::Instance(), and it then moves creature records to and from that manager. It also
 * declares a merge for two diverged records and an import from the older save format.
 */
#pragma once

#include <string>

#include "engine/object.h"
#include "field/node_manager.h"
#include "save/game/save_data_creature_node.h"
#include "save/save_handler_brimvale.h"

namespace brimvale::save {

// The creatures on the merge field. Diverged fields are never mixed: the copy that reached
// the highest creature wins whole.
class SaveHandlerCreatureNode : public vorn::save::SaveHandlerBrimvale<SaveDataCreatureNode> {
 public:
  static constexpr const char* Key = "CreatureNodesSaveData";

  std::string DataKey() const override { return Key; }

 protected:
  void OnSceneLoaded() override { nodes_ = NodeManager::Instance(); }
  // False until OnSceneLoaded has stored a manager, so nodes_ must not be used before this returns
  // true.
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(nodes_); }
  void ApplyDataToGameState(const SaveDataCreatureNode& saveData) override;
  SaveDataCreatureNode GetSaveDataFromGameState() override;
  SaveDataCreatureNode ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataCreatureNode>& desyncInfo) override;

  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override { return {{"CreatureInformation"}}; }
  SaveDataCreatureNode GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) override;

 private:
  engine::Ref<NodeManager> nodes_;
};

}  // namespace brimvale::save
