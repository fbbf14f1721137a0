#pragma once

#include "save/save_data.h"

namespace brimvale::save {

// Whether the player has answered the rating prompt.
class SaveDataFeedback : public vorn::save::SaveData<SaveDataFeedback> {
 public:
  bool _feedbackCompleted = false;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("_feedbackCompleted", _feedbackCompleted);
  }
};

}  // namespace brimvale::save
