/*
 * Runs a scripted tutorial one step at a time, skipping finished steps and queueing requests that
 * arrive while another step is active. LoadSteps builds the steps from a config and ties names to
 * scene objects and actions; OnCreate indexes them by ID and connects the TutorialLink requests. A
 * step is started by SetCurrentTutorialStep and finished by CompleteTutorialStep, after which
 * MoveOn picks its NextStep or a queued one. IsTutorialActive is the gate: it has to be false
 * before MoveOn, or the next step would only be queued.
 */
#include "field/tutorial_manager.h"

#include <algorithm>
#include <set>

#include <spdlog/spdlog.h>

#include "core/serialization/serializer.h"
#include "core/scene_instance.h"
#include "core/tutorial_link.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/run_on_load.h"
#include "engine/ui/text.h"
#include "field/creature_spawner.h"

namespace brimvale {

using Instances = SceneInstance<TutorialManager>;

TutorialManager* TutorialManager::instance() { return Instances::Get(); }

void TutorialManager::OnCreate() {
  // Only the instance that wins the claim installs the hooks. OnDestroy checks for the same
  // instance, so another one cannot clear them.
  if (!Instances::Claim(this)) return;
  bufferedSteps.clear();
  IndexSteps();
  created_ = true;
  TutorialLink::isCurrentStep = [](const std::string& id) {
    auto* manager = instance();
    return manager && manager->IsCurrentStep(id);
  };
  CreatureSpawner::isTutorialStepComplete = [](const std::string& id) {
    auto* manager = instance();
    // With no manager a step counts as complete, so nothing is held back by a tutorial that is not
    // there. With a manager, an unknown ID counts as incomplete.
    return !manager || manager->IsStepComplete(id);
  };
  completeRequests_ = TutorialLink::OnCompleteStepRequested.Connect([this](const std::string& id) { TryComplete(id); });
  setRequests_ = TutorialLink::OnSetStepRequested.Connect([this](const std::string& id) { SetCurrentTutorialStep(id); });
}

void TutorialManager::OnDestroy() {
  if (Instances::Get() != this) return;
  Instances::Release(this);
  TutorialLink::isCurrentStep = nullptr;
  CreatureSpawner::isTutorialStepComplete = nullptr;
}

void TutorialManager::OnStart() {
  // One completed step anywhere in the list is enough to keep the tutorial from starting at its
  // first step here.
  const bool anyCompleted =
      std::any_of(tutorialSteps.begin(), tutorialSteps.end(), [](const auto& s) { return s->Completed; });
  if (!anyCompleted && !tutorialSteps.empty()) SetCurrentTutorialStep(tutorialSteps.front()->ID);
}

void TutorialManager::IndexSteps() {
  stepDictionary.clear();
  for (std::size_t i = 0; i < tutorialSteps.size(); ++i) {
    TutorialStep& step = *tutorialSteps[i];
    // StepNumber counts from 1, while SetTutorialStepCompleted and CompletedStepIndices use
    // positions from 0.
    step.StepNumber = static_cast<int>(i) + 1;
    if (!stepDictionary.emplace(step.ID, &step).second)
      spdlog::error("Tutorial step id \"{}\" is used twice; the later one (step {}) is never reached", step.ID,
                    step.StepNumber);
  }
}

TutorialStep* TutorialManager::Find(const std::string& id) const {
  auto it = stepDictionary.find(id);
  return it == stepDictionary.end() ? nullptr : it->second;
}

TutorialStep* TutorialManager::GetCurrentStep() const { return CurrentStep ? Find(*CurrentStep) : nullptr; }

bool TutorialManager::IsStepComplete(const std::string& toCheck) const {
  const TutorialStep* step = Find(toCheck);
  return step && step->Completed;
}

void TutorialManager::EndTutorial() {
  CurrentStep.reset();
  IsTutorialActive = false;
}

// Follows NextStep from the requested step to the first incomplete one. If A leads to B and B to
// C, and A and B are completed, a request for A starts C, or queues C while another step is
// active. An unknown ID, or a chain without an incomplete step, ends the tutorial.
void TutorialManager::SetCurrentTutorialStep(const std::string& requested) {
  std::string id = requested;
  std::set<std::string> passed;  // a chain that loops through completed steps ends
  while (true) {
    // Asking for the current step again changes nothing, even when it is completed and waiting for
    // its trigger.
    if (!id.empty() && CurrentStep && *CurrentStep == id) return;
    TutorialStep* step = Find(id);
    if (!step || !passed.insert(id).second) {
      EndTutorial();
      return;
    }
    if (!step->Completed) {
      if (IsTutorialActive) {
        // A step asked for several times is queued once, at its first place.
        if (std::find(bufferedSteps.begin(), bufferedSteps.end(), id) == bufferedSteps.end())
          bufferedSteps.push_back(id);
        return;
      }
      CurrentStep = id;
      UpdateDisplay();
      step->ShowObjects(true);
      step->StartActions.Invoke();
      IsTutorialActive = true;
      return;
    }
    if (step->NextStep.empty()) {
      EndTutorial();
      return;
    }
    id = step->NextStep;
  }
}

// The step's own successor goes before the queue, so queued steps wait until a chain has ended.
// With neither, no step is current.
void TutorialManager::MoveOn(const TutorialStep& from) {
  if (!from.NextStep.empty()) {
    SetCurrentTutorialStep(from.NextStep);
  } else if (!bufferedSteps.empty()) {
    // Copied, because pop_front destroys the queue's entry.
    const std::string next = bufferedSteps.front();
    bufferedSteps.pop_front();
    SetCurrentTutorialStep(next);
  } else {
    CurrentStep.reset();
  }
}

void TutorialManager::CompleteTutorialStep() {
  TutorialStep* step = GetCurrentStep();
  if (!step) return;
  step->Completed = true;
  step->ShowObjects(false);
  // A step that waits for its trigger stays current and keeps IsTutorialActive set, so other
  // requests are queued until TriggerNextStep. Otherwise the next step starts here, before the
  // finish handlers below, which therefore already see the new current step.
  if (!step->WaitForNextStepTrigger) {
    IsTutorialActive = false;
    MoveOn(*step);
  }
  step->FinishActions.Invoke();
  step->OnCompleted.Invoke();
}

void TutorialManager::TryComplete(const std::string& toComplete) {
  if (IsCurrentStep(toComplete)) CompleteTutorialStep();
}

void TutorialManager::TriggerNextStep() {
  TutorialStep* step = GetCurrentStep();
  // A trigger that comes before the step is completed is dropped, not remembered.
  if (!step || !step->WaitForNextStepTrigger || !step->Completed) return;
  IsTutorialActive = false;
  MoveOn(*step);
}

void TutorialManager::TryTriggerNext(const std::string& toTriggerFrom) {
  if (IsCurrentStep(toTriggerFrom)) TriggerNextStep();
}

// The number is a position in tutorialSteps, not an ID or a StepNumber. The step is marked and
// OnCompleted raised, but its objects, FinishActions and the current step are left alone.
void TutorialManager::SetTutorialStepCompleted(int tutorialId) {
  if (tutorialId < 0 || tutorialId >= static_cast<int>(tutorialSteps.size())) return;
  TutorialStep& step = *tutorialSteps[static_cast<std::size_t>(tutorialId)];
  step.Completed = true;
  step.OnCompleted.Invoke();
}

void TutorialManager::HideTutorialObjects() {
  if (TutorialStep* step = GetCurrentStep()) step->ShowObjects(false);
}

void TutorialManager::UpdateDisplay() {
  TutorialStep* step = GetCurrentStep();
  if (step && step->ShowText && step->InstructionTMP) step->InstructionTMP->text = step->Instructions;
}

// Returns ascending positions from 0, the same numbers that SetTutorialStepCompleted accepts.
std::vector<int> TutorialManager::CompletedStepIndices() const {
  std::vector<int> indices;
  for (std::size_t i = 0; i < tutorialSteps.size(); ++i)
    if (tutorialSteps[i]->Completed) indices.push_back(static_cast<int>(i));
  return indices;
}

void TutorialManager::LoadSteps(const TutorialConfig& config, const TutorialBindings& bindings,
                                const std::string& context) {
  tutorialSteps.clear();
  for (const auto& entry : config.steps) {
    auto step = std::make_unique<TutorialStep>();
    step->ID = entry.ID;
    step->Instructions = entry.Instructions;
    step->ShowText = entry.ShowText;
    step->InstructionTMP = bindings.instructionLabel;
    step->WaitForNextStepTrigger = entry.WaitForNextStepTrigger;
    step->NextStep = entry.NextStep;
    for (const auto& name : entry.TutorialObjects) {
      auto it = bindings.objects.find(name);
      if (it == bindings.objects.end() || !it->second)
        spdlog::error("{}: step \"{}\" TutorialObjects names no object \"{}\" of this scene", context, entry.ID, name);
      else
        step->TutorialObjects.push_back(it->second);
    }
    // Connects each named action to the given event and keeps the connection with the step. An
    // unknown name is logged and skipped, so the others still work; the field name serves only the
    // message.
    auto bind = [&](const std::vector<std::string>& names, engine::Event<>& event, const char* field) {
      for (const auto& name : names) {
        auto it = bindings.actions.find(name);
        if (it == bindings.actions.end() || !it->second) {
          spdlog::error("{}: step \"{}\" {} names no action \"{}\" of this scene", context, entry.ID, field, name);
          continue;
        }
        step->configuredActions.push_back(event.Connect(it->second));
      }
    };
    bind(entry.StartActions, step->StartActions, "StartActions");
    bind(entry.FinishActions, step->FinishActions, "FinishActions");
    bind(entry.OnCompleted, step->OnCompleted, "OnCompleted");
    tutorialSteps.push_back(std::move(step));
  }
  // Before OnCreate the index is left for OnCreate to build. Later it must be rebuilt here,
  // because clearing tutorialSteps destroyed the steps that the old entries point to.
  if (created_) IndexSteps();
}

TutorialConfig TutorialManager::ReadConfig(const std::string& name) {
  const std::string path = engine::Resources::ConfigPath(name).string();
  auto text = engine::Resources::LoadConfig(name);
  if (!text) throw std::runtime_error(path + " is missing");
  return vorn::serialization::Serializer::Deserialize<TutorialConfig>(*text, path);
}

}  // namespace brimvale
