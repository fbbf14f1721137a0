#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "field/tutorial_step.h"

namespace brimvale {

// What the names of assets/config/tutorial.json stand for in a scene.
struct TutorialBindings {
  engine::Ref<engine::ui::Text> instructionLabel;
  std::map<std::string, engine::Ref<engine::GameObject>> objects;
  std::map<std::string, std::function<void()>> actions;
};

// The chain of tutorial steps. Other parts of the game complete the current step by its id:
//   if (auto* t = TutorialManager::instance()) t->TryComplete("MergingDemo");
class TutorialManager : public engine::Component {
 public:
  static TutorialManager* instance();

  std::vector<std::unique_ptr<TutorialStep>> tutorialSteps;

  void SetCurrentTutorialStep(const std::string& step);
  void CompleteTutorialStep();
  void TryComplete(const std::string& toComplete);
  void TriggerNextStep();
  void TryTriggerNext(const std::string& toTriggerFrom);
  // Restores saved progress: marks the step at this list index completed and runs its
  // OnCompleted, without touching the current step. An index outside the list does nothing.
  void SetTutorialStepCompleted(int tutorialId);
  void HideTutorialObjects();
  TutorialStep* GetCurrentStep() const;
  const std::optional<std::string>& GetCurrentStepID() const { return CurrentStep; }
  bool IsCurrentStep(const std::string& id) const { return CurrentStep && *CurrentStep == id; }
  bool IsStepComplete(const std::string& toCheck) const;
  void UpdateDisplay();
  // Ascending list indices of the completed steps: what the save keeps.
  std::vector<int> CompletedStepIndices() const;
  const std::deque<std::string>& BufferedSteps() const { return bufferedSteps; }

  std::optional<std::string> CurrentStep;
  bool IsTutorialActive = false;

  // Steps from a config record; names without a binding are reported and left out.
  void LoadSteps(const TutorialConfig& config, const TutorialBindings& bindings,
                 const std::string& context = "assets/config/tutorial.json");
  // assets/config/<name>.json read into a record; throws with the file named when it is broken.
  static TutorialConfig ReadConfig(const std::string& name = "tutorial");

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void IndexSteps();
  TutorialStep* Find(const std::string& id) const;
  void EndTutorial();
  void MoveOn(const TutorialStep& from);

  std::map<std::string, TutorialStep*> stepDictionary;
  std::deque<std::string> bufferedSteps;
  bool created_ = false;
  engine::Subscription completeRequests_;
  engine::Subscription setRequests_;
};

}  // namespace brimvale
