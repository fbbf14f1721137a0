#pragma once

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace brimvale {

// One named step of the tutorial chain: its instruction, the objects shown while it is
// current, and the actions run when it starts, is completed and is marked completed.
struct TutorialStep {
  std::string ID;
  int StepNumber = 0;  // 1-based position in the chain, set by the manager
  std::string Instructions;
  bool ShowText = false;
  engine::Ref<engine::ui::Text> InstructionTMP;
  std::vector<engine::Ref<engine::GameObject>> TutorialObjects;
  engine::Event<> StartActions;
  engine::Event<> FinishActions;
  engine::Event<> OnCompleted;
  bool WaitForNextStepTrigger = false;
  std::string NextStep;  // empty ends the chain
  bool Completed = false;
  // Keeps the actions the scene configured on the three events.
  std::vector<engine::Subscription> configuredActions;

  void ShowObjects(bool shown) const;
};

// How a step is written in assets/config/tutorial.json. Objects and actions are named; the
// scene says what the names stand for.
struct TutorialStepConfig {
  std::string ID;
  std::string Instructions;
  bool ShowText = false;
  bool WaitForNextStepTrigger = false;
  std::string NextStep;
  std::vector<std::string> TutorialObjects;
  std::vector<std::string> StartActions;
  std::vector<std::string> FinishActions;
  std::vector<std::string> OnCompleted;

  template <class V>
  void Fields(V& v) {
    v("ID", ID);
    v("Instructions", Instructions);
    v("ShowText", ShowText);
    v("WaitForNextStepTrigger", WaitForNextStepTrigger);
    v("NextStep", NextStep);
    v("TutorialObjects", TutorialObjects);
    v("StartActions", StartActions);
    v("FinishActions", FinishActions);
    v("OnCompleted", OnCompleted);
  }
};

struct TutorialConfig {
  std::vector<TutorialStepConfig> steps;

  template <class V>
  void Fields(V& v) {
    v("steps", steps);
  }
};

}  // namespace brimvale
