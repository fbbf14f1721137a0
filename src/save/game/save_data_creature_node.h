#pragma once

#include <vector>

#include "core/shared_types.h"
#include "save/save_data.h"
#include "save/game/save_record_rules.h"

namespace brimvale::save {

// One creature on the field and the node it stands on.
struct CreatureNodeInfo {
  int _node = 0;
  int _creatureId = 0;
  ElementType _element = ElementType::Grass;

  template <class V>
  void Fields(V& v) {
    v("_node", _node, rules::Count());
    v("_creatureId", _creatureId);
    v("_element", _element);
  }
};

// The creatures of the merge field in node order; bonus eggs are not kept.
class SaveDataCreatureNode : public vorn::save::SaveData<SaveDataCreatureNode> {
 public:
  std::vector<CreatureNodeInfo> _creatureNodeInfos;

  // The largest creature identifier on the field, 0 for an empty one.
  int HighestCreatureId() const {
    int highest = 0;
    for (const auto& info : _creatureNodeInfos)
      if (info._creatureId > highest) highest = info._creatureId;
    return highest;
  }

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("_creatureNodeInfos", _creatureNodeInfos, rules::Each(rules::CreatureOfItsElement()));
  }
};

}  // namespace brimvale::save
