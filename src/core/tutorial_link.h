#pragma once

#include <functional>
#include <string>

#include "engine/event.h"

namespace brimvale {

// How the economy talks to the tutorial without depending on it: the tutorial answers which
// step is current and listens for the requests below.
class TutorialLink {
 public:
  // Set by the tutorial while it runs; no tutorial means no step is current.
  static std::function<bool(const std::string& stepId)> isCurrentStep;
  static engine::Event<const std::string&> OnCompleteStepRequested;
  static engine::Event<const std::string&> OnSetStepRequested;

  static bool IsCurrentStep(const std::string& stepId) { return isCurrentStep && isCurrentStep(stepId); }
  static void CompleteIfCurrent(const std::string& stepId) {
    if (IsCurrentStep(stepId)) OnCompleteStepRequested.Invoke(stepId);
  }
  static void SetStep(const std::string& stepId) { OnSetStepRequested.Invoke(stepId); }
  static void ResetStatics();
};

}  // namespace brimvale
