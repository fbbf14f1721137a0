/*
 * Walks the player through pages of text and runs queued work once the last page is answered.
 * Build fills the labels, wires both buttons to NextStep and shows page 0; presses then advance
 * currentStep until the pages run out. The static completed flag outlives the component, so a
 * later instance switches itself off in OnCreate and WhenCompleted runs its action at once.
 */
#include "field/screens/introduction_behaviour.h"

#include "core/serialization/serializer.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/run_on_load.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/windows/ui_look.h"

namespace brimvale {

bool IntroductionBehaviour::completed = false;

void IntroductionBehaviour::OnCreate() {
  // Already seen in this run (we came back from another scene): it stays out of the way.
  if (completed) {
    gameObject().SetActive(false);
    return;
  }
  if (animator) animator->SetTrigger("Next");
}

// The index must be below steps.size(); NextStep checks the range and SetComplete checks that the
// list is not empty.
void IntroductionBehaviour::ShowPage(std::size_t index) {
  const IntroductionStep& page = steps[index];
  if (descriptionLabel) descriptionLabel->text = page.description;
  if (optionOneLabel) optionOneLabel->text = page.optionOne;
  if (optionTwoLabel) optionTwoLabel->text = page.optionTwo;
}

// With three steps, two presses show pages 1 and 2, and the third takes currentStep to 3 and ends
// the dialogue. completeEvent is raised before completed is set, so an action that a listener
// hands to WhenCompleted is still queued, and SetComplete then runs it.
void IntroductionBehaviour::NextStep() {
  ++currentStep;
  if (currentStep >= 0 && static_cast<std::size_t>(currentStep) < steps.size()) {
    ShowPage(static_cast<std::size_t>(currentStep));
    if (animator) animator->SetTrigger("Next");
    return;
  }
  completeEvent.Invoke();
  SetComplete(true);
}

// Passing false only shows the first page; it resets neither currentStep nor the completed flag.
void IntroductionBehaviour::SetComplete(bool complete) {
  if (complete) {
    gameObject().SetActive(false);
    completed = true;
    // The queue is moved out and completed is already true, so an action that calls WhenCompleted
    // has its new action run at once instead of growing the list being walked.
    auto waiting = std::move(afterCompletion);
    afterCompletion.clear();
    for (auto& action : waiting) action();
    return;
  }
  if (!steps.empty()) ShowPage(0);
}

void IntroductionBehaviour::WhenCompleted(std::function<void()> action) {
  if (completed)
    action();
  else
    afterCompletion.push_back(std::move(action));
}

IntroductionConfig IntroductionBehaviour::ReadConfig(const std::string& name) {
  const std::string path = engine::Resources::ConfigPath(name).string();
  auto text = engine::Resources::LoadConfig(name);
  if (!text) throw std::runtime_error(path + " is missing");
  return vorn::serialization::Serializer::Deserialize<IntroductionConfig>(*text, path);
}

IntroductionBehaviour& IntroductionBehaviour::Build(engine::GameObject* canvas, const IntroductionConfig& config) {
  engine::GameObject* root = UiLook::MakeChild(canvas, "Introduction", false);
  UiLook::AddStretched(root);
  UiLook::AddFullScreenImage(root, "Backdrop", "", UiLook::kDim);
  engine::GameObject* panel = UiLook::MakeChild(root, "Panel");
  UiLook::AddRect(panel, {900.0f, 900.0f}, {0.0f, -200.0f});
  panel->AddComponent<engine::ui::Image>().sprite = "art/ui/popup_frame.svg";
  UiLook::AddImage(panel, "Guide", "art/creatures/kind_0.svg", {300.0f, 300.0f}, {0.0f, 430.0f});
  auto& intro = root->AddComponent<IntroductionBehaviour>();
  intro.steps = config.steps;
  intro.descriptionLabel = &UiLook::AddLabel(panel, "Description", "", 46.0f, {780.0f, 420.0f}, {0.0f, 80.0f});
  auto& one = UiLook::AddButton(panel, "OptionOne", "", {0.0f, -210.0f}, "art/ui/button_green.svg", {700.0f, 120.0f});
  auto& two = UiLook::AddButton(panel, "OptionTwo", "", {0.0f, -350.0f}, "art/ui/button.svg", {700.0f, 120.0f});
  intro.optionOneLabel = one.gameObject().FindChild("Label")->GetComponent<engine::ui::Text>();
  intro.optionTwoLabel = two.gameObject().FindChild("Label")->GetComponent<engine::ui::Text>();
  intro.animator = &panel->AddComponent<engine::Animator>();
  // Both answers lead to the same next page, and which one was pressed is not kept.
  intro.optionOneClick = one.onClick.Connect([&intro] { intro.NextStep(); });
  intro.optionTwoClick = two.onClick.Connect([&intro] { intro.NextStep(); });
  intro.SetComplete(false);
  return intro;
}

}  // namespace brimvale

// Registers the reset of completed, which no instance clears by itself.
ENGINE_STATIC_RESET("IntroductionBehaviour", [] { brimvale::IntroductionBehaviour::ResetStatics(); })
