/*
 * Holds the single shared copy of the tutorial's step query and request events, and registers the
 * reset that clears them.
 */
#include "core/tutorial_link.h"

#include "engine/run_on_load.h"

namespace brimvale {

std::function<bool(const std::string&)> TutorialLink::isCurrentStep;
engine::Event<const std::string&> TutorialLink::OnCompleteStepRequested;
engine::Event<const std::string&> TutorialLink::OnSetStepRequested;

void TutorialLink::ResetStatics() {
  // With the query empty, IsCurrentStep answers false and CompleteIfCurrent raises nothing.
  isCurrentStep = nullptr;
  OnCompleteStepRequested.DisconnectAll();
  OnSetStepRequested.DisconnectAll();
}

}  // namespace brimvale

ENGINE_STATIC_RESET("TutorialLink", brimvale::TutorialLink::ResetStatics)
