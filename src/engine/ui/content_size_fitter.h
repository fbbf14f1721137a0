#pragma once

#include "engine/component.h"

namespace engine::ui {

// Sizes its object to what its layout group needs (a scroll view's content, for instance).
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Fit();
  void OnLateUpdate() override;
};

}  // namespace engine::ui
