#pragma once

#include <optional>
#include <string>
#include <vector>

#include "save/save_data.h"
#include "save/game/save_record_rules.h"

namespace brimvale::save {

// Where the player is in the tutorial chain: the current step's id and the list indices of
// the completed steps, ascending.
class SaveDataTutorial : public vorn::save::SaveData<SaveDataTutorial> {
 public:
  std::optional<std::string> _currentStep;
  std::vector<int> _stepsCompleted;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("_currentStep", _currentStep);
    v("_stepsCompleted", _stepsCompleted, rules::Each(rules::Count()));
  }
};

}  // namespace brimvale::save
