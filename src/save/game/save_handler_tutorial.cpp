/*
 * Restores and captures the tutorial's current step and its completed step indices, and picks one
 * of two diverging records as a whole.
 */
#include "save/game/save_handler_tutorial.h"

#include "engine/implementation_registry.h"

namespace brimvale::save {

void SaveHandlerTutorial::ApplyDataToGameState(const SaveDataTutorial& saveData) {
  // A missing or empty step leaves the tutorial's current step untouched.
  if (saveData._currentStep && !saveData._currentStep->empty())
    tutorial_->SetCurrentTutorialStep(*saveData._currentStep);
  for (int index : saveData._stepsCompleted) tutorial_->SetTutorialStepCompleted(index);
}

SaveDataTutorial SaveHandlerTutorial::GetSaveDataFromGameState() {
  SaveDataTutorial data;
  data._currentStep = tutorial_->CurrentStep;
  data._stepsCompleted = tutorial_->CompletedStepIndices();
  return data;
}

SaveDataTutorial SaveHandlerTutorial::ResolveDataDesynchronization(
    const vorn::save::SaveDataDesynchronizedInfo<SaveDataTutorial>& desyncInfo) {
  const auto& local = desyncInfo.LocalSaveData;
  const auto& remote = desyncInfo.RemoteSaveData;
  // Taken whole so that the current step and the completed list stay consistent. Four completed
  // remotely against three here picks remote; a tie keeps local.
  return remote._stepsCompleted.size() > local._stepsCompleted.size() ? remote : local;
}

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerTutorial)

}  // namespace brimvale::save
