/*
 * Runs the tutorial state machine and the introduction without the field. Make binds step names to
 * a banner and to logging actions, loads a chain into a TutorialManager and usually runs the first
 * frame, which starts the first step. Tests then complete, trigger or request steps and read the
 * current step, the banner and the ordered event log. The introduction is tested alone, page by
 * page, including the callbacks it holds back until it has finished.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/tutorial_banner_scope.h"
#include "core/tutorial_link.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "field/screens/introduction_behaviour.h"
#include "field/tutorial_manager.h"
#include "support/test_world.h"

namespace {

using brimvale::IntroductionBehaviour;
using brimvale::TutorialConfig;
using brimvale::TutorialManager;
using brimvale::TutorialStepConfig;

// Builds a step that uses every kind of binding Make supplies, so its start, finish and completion
// each leave one entry in the event log. An empty next ends the chain there, unless other steps
// have been queued.
TutorialStepConfig Step(std::string id, std::string next, bool waits = false) {
  TutorialStepConfig step;
  step.ID = std::move(id);
  step.NextStep = std::move(next);
  step.WaitForNextStepTrigger = waits;
  step.TutorialObjects = {"Banner"};
  step.StartActions = {"Started"};
  step.FinishActions = {"Finished"};
  step.OnCompleted = {"Marked"};
  return step;
}

class TutorialTest : public ::testing::Test {
 protected:
  // A manager on the given chain; every step shows the banner and logs its three events.
  TutorialManager& Make(const TutorialConfig& config, bool start = true) {
    banner = engine::CreateGameObject("Banner", nullptr, false);
    brimvale::TutorialBindings bindings;
    // Both names lead to one object, so a chain that uses either of them drives the same banner
    // the tests look at.
    bindings.objects["Banner"] = banner;
    bindings.objects["TutorialBanner"] = banner;
    // The entry reads the current step when the action runs, so "start C" also proves that
    // CurrentStep was already set before the start actions. The manager pointer has to be assigned
    // before any step can run.
    bindings.actions["Started"] = [this] { events.push_back("start " + Current()); };
    bindings.actions["Finished"] = [this] { events.push_back("finish"); };
    bindings.actions["Marked"] = [this] { events.push_back("marked"); };
    // These go in last, so an entry with the same name replaces a logging action. A test must fill
    // extraActions before it calls Make.
    for (const auto& [name, action] : extraActions) bindings.actions[name] = action;
    // The object stays inactive until LoadSteps has supplied steps and bindings, so the component
    // does not come to life with an empty chain. With start false the first frame is left to the
    // test, which can restore progress before it.
    engine::GameObject* object = engine::CreateGameObject("Tutorial", nullptr, false);
    manager = &object->AddComponent<TutorialManager>();
    manager->LoadSteps(config, bindings);
    object->SetActive(true);
    if (start) world.StepFrame();
    return *manager;
  }
  std::string Current() const { return manager->CurrentStep.value_or("<none>"); }

  testing_support::TestWorld world;
  TutorialManager* manager = nullptr;
  engine::GameObject* banner = nullptr;
  std::vector<std::string> events;
  std::map<std::string, std::function<void()>> extraActions;
};

TEST_F(TutorialTest, TheShippedChainAdvancesByCompletionsAndWaitsAtBattleOpen) {
  int unlockScreens = 0, spawnerStarts = 0, sellingOpened = 0;
  extraActions["ShowElementUnlockScreen"] = [&] { ++unlockScreens; };
  extraActions["StartSpawner"] = [&] { ++spawnerStarts; };
  extraActions["EnableSelling"] = [&] { ++sellingOpened; };
  auto& t = Make(TutorialManager::ReadConfig());

  EXPECT_EQ(Current(), "ElementSelection");  // a new player starts on the first frame
  EXPECT_EQ(unlockScreens, 1);
  // The other parts of the game complete steps through the link, only the current one.
  brimvale::TutorialLink::CompleteIfCurrent("ShopOpen");
  EXPECT_EQ(Current(), "ElementSelection");

  const char* playerDoes[] = {"ElementSelection", "MergingDemo", "Unlock", "ShopOpen", "UpgradePurchase"};
  // Each completion must make the next entry current, so the loop checks the order of the shipped
  // chain as well as the link. A step out of place stops the test at the ASSERT, with its id in
  // the trace.
  for (const char* id : playerDoes) {
    SCOPED_TRACE(id);
    ASSERT_EQ(Current(), id);
    EXPECT_TRUE(brimvale::TutorialLink::IsCurrentStep(id));
    brimvale::TutorialLink::CompleteIfCurrent(id);
    EXPECT_TRUE(t.IsStepComplete(id));
  }
  // One run each over all five completions shows that moving along the chain does not repeat the
  // actions of earlier steps.
  EXPECT_EQ(spawnerStarts, 1);
  EXPECT_EQ(sellingOpened, 1);
  EXPECT_EQ(Current(), "BattleOpen");
  EXPECT_TRUE(t.IsTutorialActive);
  EXPECT_TRUE(banner->activeSelf());
  t.TryComplete("BattleSelection");  // nothing offers a battle yet: the chain stays put
  world.Step(5);
  EXPECT_EQ(Current(), "BattleOpen");
  // The indices are positions in the config. BattleOpen is current but not completed, so it is
  // absent from the list.
  EXPECT_EQ(t.CompletedStepIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(TutorialTest, AskingForACompletedStepSkipsToTheFirstOpenOne) {
  auto& t = Make({{Step("A", "B"), Step("B", "C"), Step("C", "")}}, false);
  t.SetTutorialStepCompleted(0);
  t.SetTutorialStepCompleted(1);
  // Marking a step completed runs its OnCompleted actions even when it was never current. Clearing
  // the log drops those entries, so that only what the request itself causes is compared.
  events.clear();
  // The search follows NextStep from A over B, both completed, to C. The skipped steps are not
  // started, so the log holds "start C" alone.
  t.SetCurrentTutorialStep("A");
  EXPECT_EQ(Current(), "C");
  EXPECT_EQ(events, (std::vector<std::string>{"start C"}));
  world.StepFrame();  // saved progress: the first frame does not go back to A
  EXPECT_EQ(Current(), "C");
}

TEST_F(TutorialTest, StepsAskedForDuringAnActiveStepQueueOnceAndFollowInOrder) {
  auto& t = Make({{Step("A", ""), Step("B", ""), Step("C", "")}});
  ASSERT_EQ(Current(), "A");
  // A is still active, so the requests are queued instead of replacing it. The second request for
  // B finds it already waiting and leaves the queue at B, C.
  t.SetCurrentTutorialStep("B");
  t.SetCurrentTutorialStep("C");
  t.SetCurrentTutorialStep("B");
  EXPECT_EQ(t.BufferedSteps(), (std::deque<std::string>{"B", "C"}));
  // A names no next step, so its completion takes the front of the queue. After C the queue is
  // empty too, and the tutorial ends and hides the banner.
  t.CompleteTutorialStep();
  EXPECT_EQ(Current(), "B");
  t.CompleteTutorialStep();
  EXPECT_EQ(Current(), "C");
  t.CompleteTutorialStep();
  EXPECT_FALSE(t.CurrentStep.has_value());
  EXPECT_FALSE(t.IsTutorialActive);
  EXPECT_FALSE(banner->activeSelf());
}

TEST_F(TutorialTest, AStepWaitingForATriggerStaysCurrentWithItsObjectsHidden) {
  auto& t = Make({{Step("Wait", "Next", true), Step("Next", "")}});
  t.CompleteTutorialStep();
  EXPECT_EQ(Current(), "Wait");
  EXPECT_TRUE(t.IsTutorialActive);
  EXPECT_FALSE(banner->activeSelf());
  // Finish and completion actions run when the step is completed, not when the trigger arrives
  // later. The trigger only moves the chain on.
  EXPECT_EQ(events, (std::vector<std::string>{"start Wait", "finish", "marked"}));
  t.TryTriggerNext("Next");  // not the current one
  EXPECT_EQ(Current(), "Wait");
  // The id names the step that is waiting, not the one to go to.
  t.TryTriggerNext("Wait");
  EXPECT_EQ(Current(), "Next");
  EXPECT_TRUE(banner->activeSelf());
}

TEST_F(TutorialTest, TriggeringAStepThatIsNotCompletedOrDoesNotWaitDoesNothing) {
  auto& t = Make({{Step("Wait", "Next", true), Step("Next", "")}});
  // The trigger is not remembered: given before the completion it has no effect, and a second one
  // is needed afterwards to leave the step.
  t.TriggerNextStep();
  EXPECT_EQ(Current(), "Wait");
  t.CompleteTutorialStep();
  t.TriggerNextStep();
  ASSERT_EQ(Current(), "Next");
  t.TriggerNextStep();  // "Next" does not wait
  EXPECT_EQ(Current(), "Next");
}

TEST_F(TutorialTest, AnUnknownIdEndsTheTutorialAndBadSavedIndicesAreIgnored) {
  auto& t = Make({{Step("A", "")}});
  // With a single step only index 0 exists, so 7 and -1 lie beyond either end.
  t.SetTutorialStepCompleted(7);
  t.SetTutorialStepCompleted(-1);
  EXPECT_TRUE(t.CompletedStepIndices().empty());
  // While A counts as active a request would only be queued. Clearing the flag makes the manager
  // look the id up at once.
  t.IsTutorialActive = false;
  t.SetCurrentTutorialStep("NoSuchStep");
  EXPECT_FALSE(t.CurrentStep.has_value());
  EXPECT_FALSE(t.IsTutorialActive);
  t.CompleteTutorialStep();  // no step: nothing
  EXPECT_FALSE(t.IsStepComplete("A"));
}

TEST_F(TutorialTest, ALoopOfCompletedStepsEndsInsteadOfSpinning) {
  auto& t = Make({{Step("A", "B"), Step("B", "A")}}, false);
  t.SetTutorialStepCompleted(0);
  t.SetTutorialStepCompleted(1);
  // A and B are both completed and point at each other, so following NextStep never meets an open
  // step. The search must notice this and leave no step current.
  t.SetCurrentTutorialStep("A");
  EXPECT_FALSE(t.CurrentStep.has_value());
}

TEST_F(TutorialTest, NamesWithoutABindingAreReportedWithTheFileAndStep) {
  auto step = Step("A", "");
  // The unbound name follows a bound one in the same list. The log still shows "start A", so a
  // missing binding costs only its own action and not the whole step.
  step.StartActions.push_back("Unbound");
  Make({{step}});
  EXPECT_TRUE(world.LogContains("assets/config/tutorial.json: step \"A\" StartActions names no action \"Unbound\""));
  EXPECT_EQ(events, (std::vector<std::string>{"start A"}));
}

TEST_F(TutorialTest, TheInstructionIsWrittenWhenTheStepShowsText) {
  auto* labelObject = engine::CreateGameObject("Label");
  auto& label = labelObject->AddComponent<engine::ui::Text>();
  TutorialConfig config{{Step("Quiet", "Loud"), Step("Loud", "")}};
  config.steps[0].Instructions = "not shown";
  config.steps[1].Instructions = "Merge them!";
  config.steps[1].ShowText = true;
  // Only the label is bound here, which Make does not offer. The banner and action names that Step
  // fills in stay unbound, and the chain advances regardless.
  brimvale::TutorialBindings bindings;
  bindings.instructionLabel = &label;
  engine::GameObject* object = engine::CreateGameObject("Tutorial", nullptr, false);
  auto& t = object->AddComponent<TutorialManager>();
  t.LoadSteps(config, bindings);
  object->SetActive(true);
  world.StepFrame();
  EXPECT_EQ(label.text, "");
  t.CompleteTutorialStep();
  EXPECT_EQ(label.text, "Merge them!");
}

// A game closed mid-battle comes back on the field with an arena step current, and the saved
// step is applied wherever the game opens: each scene's banner keeps to its own steps.
TEST_F(TutorialTest, TheBannerShowsOnlyTheStepsOfItsOwnScene) {
  using Scope = brimvale::TutorialBannerScope;
  struct Case {
    const char* restored;
    Scope::Steps scene;
    bool shown;
  };
  const Case cases[] = {
      {"Merge", Scope::Steps::AllButArena, true},     {"BattleStart", Scope::Steps::AllButArena, false},
      {"SpecialAttack", Scope::Steps::AllButArena, false}, {"BattleStart", Scope::Steps::ArenaOnly, true},
      {"BattleComplete", Scope::Steps::ArenaOnly, true}, {"Merge", Scope::Steps::ArenaOnly, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.restored) + (c.scene == Scope::Steps::ArenaOnly ? " in the arena" : " on the field"));
    // The restored step is set before the first frame, as with saved progress, so the start of the
    // chain does not put Merge in its place.
    auto& t = Make({{Step("Merge", "BattleStart"), Step("BattleStart", "SpecialAttack", true),
                     Step("SpecialAttack", "BattleComplete"), Step("BattleComplete", "")}},
                   false);
    auto& scope = engine::CreateGameObject("Canvas")->AddComponent<Scope>();
    scope.banner = banner;
    scope.steps = c.scene;
    t.SetCurrentTutorialStep(c.restored);
    world.StepFrame();
    EXPECT_EQ(Current(), c.restored);
    // Only the banner depends on the scene. The restored step stays current even where its banner
    // is hidden.
    EXPECT_EQ(banner->activeSelf(), c.shown);
    // The objects of a case are removed and a frame is run before the next case builds its own, so
    // one manager and one scope are at work at a time.
    engine::Destroy(&scope.gameObject());
    engine::Destroy(&t.gameObject());
    engine::Destroy(banner);
    world.StepFrame();
  }
}

class IntroductionTest : public ::testing::Test {
 protected:
  testing_support::TestWorld world;
};

TEST_F(IntroductionTest, ThreePagesThenItCompletesHidesAndLetsTheTutorialOpenTheUnlockScreen) {
  auto* canvas = engine::CreateGameObject("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  auto config = IntroductionBehaviour::ReadConfig();
  ASSERT_EQ(config.steps.size(), 3u);
  auto& intro = IntroductionBehaviour::Build(canvas, config);
  int completions = 0, unlockScreens = 0;
  auto done = intro.completeEvent.Connect([&] { ++completions; });
  intro.gameObject().SetActive(true);
  EXPECT_TRUE(intro.animator->IsTriggerSet("Next"));
  EXPECT_EQ(intro.descriptionLabel->text, config.steps[0].description);
  EXPECT_EQ(intro.optionTwoLabel->text, config.steps[0].optionTwo);

  // The first tutorial step asks for the element screen while the introduction still runs.
  intro.WhenCompleted([&] { ++unlockScreens; });
  // Three pages need three calls: the first two turn to pages two and three, and the third closes
  // the introduction. Until then both the event and the held-back callback stay at zero.
  intro.NextStep();
  EXPECT_EQ(intro.descriptionLabel->text, config.steps[1].description);
  intro.NextStep();
  EXPECT_EQ(intro.optionOneLabel->text, config.steps[2].optionOne);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(unlockScreens, 0);
  intro.NextStep();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(unlockScreens, 1);
  EXPECT_FALSE(intro.gameObject().activeSelf());
  // Completion is remembered outside the instance, which is how the one built next knows to hide
  // as soon as it is activated.
  EXPECT_TRUE(IntroductionBehaviour::IntroCompleted());

  // Back on the field later in the same run: it stays hidden, and asks go through at once.
  auto& again = IntroductionBehaviour::Build(canvas, config);
  again.gameObject().SetActive(true);
  EXPECT_FALSE(again.gameObject().activeSelf());
  again.WhenCompleted([&] { ++unlockScreens; });
  EXPECT_EQ(unlockScreens, 2);
}

}  // namespace
