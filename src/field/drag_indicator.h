#pragma once

#include "field/merge_indicator.h"

namespace brimvale {

class CreatureBehaviour;

// Points from the best dragon on the field to a target (the battle zone).
class DragIndicator : public MergeIndicator {
 public:
  glm::vec3 targetPosition{0.0f};

 protected:
  void Search() override;
  bool Ends(glm::vec3& from, glm::vec3& to) const override;

 private:
  engine::Ref<CreatureBehaviour> best;
};

}  // namespace brimvale
