/*
 * Rebuilds the merge field from saved creatures, reads it back for saving and converts the old
 * text format. On load the field is reset, then each creature that matches the progression data is
 * spawned on its node. Diverging copies are not mixed: the one with the highest creature
 * identifier is taken whole.
 */
#include "save/game/save_handler_creature_node.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/progression/progression_data.h"
#include "core/serialization/serializer.h"
#include "engine/implementation_registry.h"
#include "field/creature_behaviour.h"
#include "field/node.h"
#include "save/game/legacy_enum.h"
#include "save/legacy_text.h"

namespace brimvale::save {

namespace {

// Only identifiers the game itself hands out: anything else has no model to show and would
// stop the scene from starting.
bool IsCreatureOfElement(const ProgressionData& progression, int creatureId, ElementType element) {
  if (creatureId < 0) return false;
  const int level = progression.GetLevelFromID(creatureId, element);
  // The identifier is turned into a level and back, and passes only if it returns unchanged;
  // landing on a valid level is not enough. The range check comes first, so GetIDFromLevel is
  // asked only about levels within the element's range.
  return level >= 0 && level < progression.GetNumberOfLevels(element) &&
         progression.GetIDFromLevel(level, element) == creatureId;
}

}  // namespace

void SaveHandlerCreatureNode::ApplyDataToGameState(const SaveDataCreatureNode& saveData) {
  nodes_->Reset();
  const ProgressionData* progression = ProgressionData::Instance();
  for (const auto& info : saveData._creatureNodeInfos) {
    // Without progression data the check is skipped and creatures spawn as saved. With it, a
    // failing creature costs only its own node and the rest still load.
    if (progression && !IsCreatureOfElement(*progression, info._creatureId, info._element)) {
      spdlog::warn("Saved creature {} is not a {} creature; node {} stays empty.", info._creatureId,
                   vorn::serialization::EnumToString(info._element), info._node);
      continue;
    }
    nodes_->SpawnCreature(info._creatureId, info._node, info._element);
  }
}

SaveDataCreatureNode SaveHandlerCreatureNode::GetSaveDataFromGameState() {
  SaveDataCreatureNode data;
  for (const auto& node : nodes_->Nodes) {
    const CreatureBehaviour* creature = node ? node->GetCurrentCreature() : nullptr;
    if (!creature) continue;
    // The braces fill the struct in declaration order: node, creature, element. Since empty nodes
    // are skipped, the position in the list says nothing about the node, and its id must be
    // stored.
    data._creatureNodeInfos.push_back({nodes_->GetNodeID(*node), creature->CreatureID, creature->CreatureElement});
  }
  return data;
}

SaveDataCreatureNode SaveHandlerCreatureNode::ResolveDataDesynchronization(
    const vorn::save::SaveDataDesynchronizedInfo<SaveDataCreatureNode>& desyncInfo) {
  const auto copies = desyncInfo.SaveDatas();
  // max_element keeps the first of equals, so local, then remote, then base wins a tie.
  const auto highest = std::max_element(copies.begin(), copies.end(), [](const auto* a, const auto* b) {
    return a->HighestCreatureId() < b->HighestCreatureId();
  });
  // With highest identifiers of 12, 40 and 40 in local, remote and base, the remote copy is
  // returned; an empty field counts as 0. The first star yields the pointer in the list and the
  // second the record, so the list must not be empty.
  return **highest;
}

// "creature,node,element" entries joined by ':', e.g. "0,16,2:1001,3,0".
SaveDataCreatureNode SaveHandlerCreatureNode::GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) {
  using vorn::save::LegacyText;
  SaveDataCreatureNode data;
  const std::string text = loadedData.LoadData<std::string>("CreatureInformation", "");
  for (const auto& entry : LegacyText::Split(text, ':', LegacyText::Empty::Skip)) {
    const auto parts = LegacyText::SplitExactly(entry, ',', 3);
    CreatureNodeInfo info;
    // The text puts the creature before the node, the reverse of the struct, so the fields are set
    // by name: "0,16,2" is creature 0 on node 16 with element 2.
    info._creatureId = LegacyText::ToInt(parts[0]);
    info._node = LegacyText::ToInt(parts[1]);
    info._element = LegacyEnum<ElementType>(parts[2]);
    data._creatureNodeInfos.push_back(info);
  }
  return data;
}

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerCreatureNode)

}  // namespace brimvale::save
