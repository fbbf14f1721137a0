/*
 * Runs scenes in a simulated engine and checks what happens in which order: slow ticks, covering
 * and revealing the screen, refused scene changes, loader events and permission, resets, and
 * objects that outlive their scene. Scenes are registered with TestWorld as builder functions,
 * then loaded, and time moves only as the tests step it. BuildManagedScene leaves the newest
 * transition and camera in g_parts, so the same expression means another object after a scene
 * change. An animated cover stays pending until FinishPending is called, and the scene change
 * waits for that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/application_event_broadcaster.h"
#include "core/base_screen_transition.h"
#include "core/dont_destroy_setter.h"
#include "core/game_camera.h"
#include "core/game_manager.h"
#include "core/object_finder.h"
#include "core/resettable.h"
#include "core/scene_loader.h"
#include "engine/engine.h"
#include "engine/run_on_load.h"
#include "support/test_world.h"

namespace {

using brimvale::GameManager;
using testing_support::TestWorld;

// A transition that records its calls and finishes animated ones when told to.
class RecordingTransition : public vorn::ui::BaseScreenTransition {
 public:
  std::vector<std::string> calls;
  std::vector<Callback> pending;
  // The list is moved out before the callbacks run, so a callback that starts another animated
  // transition adds to a fresh list and not to the one being walked. Empty callbacks are skipped.
  void FinishPending() {
    auto callbacks = std::move(pending);
    pending.clear();
    for (auto& cb : callbacks)
      if (cb) cb();
  }

 protected:
  void StartTransitionIn(bool instant, Callback done) override { Record("in", instant, std::move(done)); }
  void StartTransitionOut(bool instant, Callback done) override { Record("out", instant, std::move(done)); }

 private:
  void Record(const std::string& what, bool instant, Callback done) {
    calls.push_back(what + (instant ? ":instant" : ":animated") + "@" + std::to_string(engine::Time::realtimeSinceStartup()).substr(0, 4));
    if (instant) {
      if (done) done();
    } else {
      pending.push_back(std::move(done));
    }
  }
};

// Holds plain pointers to components that belong to the scene, so they are of use only while that
// scene is loaded.
struct SceneParts {
  RecordingTransition* transition = nullptr;
  brimvale::GameCamera* camera = nullptr;
};
SceneParts g_parts;

// Both objects are created inactive so that the manager has its transition and camera before it
// becomes active. Activating them earlier would let it run with the fields still unset. The camera
// is switched on before the manager that refers to it.
void BuildManagedScene(engine::Scene&) {
  auto* cameraObject = engine::CreateGameObject("Camera", nullptr, false);
  g_parts.camera = &cameraObject->AddComponent<brimvale::GameCamera>();
  auto* object = engine::CreateGameObject("GameManager", nullptr, false);
  g_parts.transition = &object->AddComponent<RecordingTransition>();
  auto& manager = object->AddComponent<GameManager>();
  manager.screenTransition = g_parts.transition;
  manager.gameCam = g_parts.camera;
  cameraObject->SetActive(true);
  object->SetActive(true);
}

class GameManagerTest : public ::testing::Test {
 protected:
  // The loader is initialised before any scene is loaded. Both scenes use the same builder, so
  // each brings its own manager, transition and camera.
  void SetUp() override {
    vorn::SceneLoader::Initialize();
    world.RegisterScene(0, "Field", BuildManagedScene);
    world.RegisterScene(1, "Battle", BuildManagedScene);
  }
  TestWorld world;
};

TEST_F(GameManagerTest, FirstTickComesInTheCreationFrameBeforeAnyStart) {
  std::vector<std::string> order;
  // Connected before the scene is loaded, or the tick of the creation frame would be missed.
  auto tick = GameManager::OnSlowUpdate.Connect([&] { order.push_back("tick"); });
  struct Starter : engine::Component {
    std::vector<std::string>* order;
    void OnStart() override { order->push_back("start"); }
  };
  world.RegisterScene(2, "Mixed", [&](engine::Scene& s) {
    // The starter is created before the manager, so the order of creation alone would not put the
    // tick first.
    engine::CreateGameObject("starter")->AddComponent<Starter>().order = &order;
    BuildManagedScene(s);
  });
  world.LoadScene(2);
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], "tick");
  EXPECT_EQ(order[1], "start");
}

TEST_F(GameManagerTest, SlowTickHasAOneSecondPeriodOnGameTimeAndStopsAtTimeScaleZero) {
  world.LoadScene(0);
  int ticks = 0;
  // The listener joins after the load, so the tick of the creation frame is not counted and ten
  // seconds give exactly ten.
  auto tick = GameManager::OnSlowUpdate.Connect([&] { ++ticks; });
  world.Step(10.0);
  EXPECT_EQ(ticks, 10);
  engine::Time::SetTimeScale(0.0f);
  world.Step(5.0);
  EXPECT_EQ(ticks, 10);
  engine::Time::SetTimeScale(4.0f);
  world.Step(2.5);
  EXPECT_EQ(ticks, 20) << "ten seconds of game time pass in 2.5 s at scale 4";
}

TEST_F(GameManagerTest, FirstSceneOpensWithoutTransitionAndLaterScenesAreCoveredThenRevealed) {
  world.LoadScene(0);
  // Nothing covered the screen before the first scene, so there is nothing to reveal and the
  // transition stays unused.
  EXPECT_TRUE(g_parts.transition->calls.empty());
  EXPECT_FALSE(GameManager::IsFirstLoadThisSession);

  GameManager::Instance()->ChangeScene(1);
  ASSERT_EQ(g_parts.transition->calls.size(), 1u);
  EXPECT_EQ(g_parts.transition->calls[0].substr(0, 11), "in:animated");
  world.StepFrames(3);
  EXPECT_EQ(world.engine().activeScene()->buildIndex(), 0) << "waits for the cover to finish";
  int unloads = 0;
  // The unload event comes at once when the cover finishes, while the scene itself is replaced in
  // the next frame. That is why the count is checked before StepFrame.
  auto unload = GameManager::OnSceneUnload.Connect([&] { ++unloads; });
  g_parts.transition->FinishPending();
  EXPECT_EQ(unloads, 1);
  world.StepFrame();
  ASSERT_EQ(world.engine().activeScene()->buildIndex(), 1);

  // g_parts now refers to the new scene's transition. It covers the screen instantly, so that the
  // scene begins as hidden as the old one ended.
  auto* arrived = g_parts.transition;
  ASSERT_EQ(arrived->calls.size(), 1u);
  EXPECT_EQ(arrived->calls[0].substr(0, 10), "in:instant");
  // The steps add up to 0.4, 0.6 and 0.8 seconds after arrival. The camera fade begins at 0.5,
  // between the first two, and the animated reveal must come between the last two.
  world.Step(0.4);
  EXPECT_FLOAT_EQ(g_parts.camera->lastAlpha(), 0.0f) << "camera fade not started before 0.5 s";
  world.Step(0.2);
  EXPECT_GT(g_parts.camera->lastAlpha(), 0.8f) << "camera fade started at 0.5 s";
  EXPECT_EQ(arrived->calls.size(), 1u);
  world.Step(0.2);
  ASSERT_EQ(arrived->calls.size(), 2u);
  EXPECT_EQ(arrived->calls[1].substr(0, 12), "out:animated");
}

TEST_F(GameManagerTest, ASecondChangeWhileTheFirstIsCoveringTheScreenIsRefused) {
  world.RegisterScene(2, "GoldRush", BuildManagedScene);
  world.LoadScene(0);
  int unloads = 0;
  auto unload = GameManager::OnSceneUnload.Connect([&] { ++unloads; });
  EXPECT_FALSE(GameManager::SceneChangeUnderWay());
  EXPECT_TRUE(GameManager::Instance()->ChangeScene(1));
  EXPECT_TRUE(GameManager::SceneChangeUnderWay());
  // A refused request must leave no trace: no second cover pending here, and no second unload
  // event further down.
  EXPECT_FALSE(GameManager::Instance()->ChangeScene(2));
  EXPECT_EQ(g_parts.transition->pending.size(), 1u);
  g_parts.transition->FinishPending();
  world.StepFrames(2);
  EXPECT_EQ(unloads, 1);
  EXPECT_EQ(world.engine().activeScene()->buildIndex(), 1) << "the first request wins";
  // The accepted change went through SceneLoader, so the loader has no unauthorised load to
  // report.
  EXPECT_FALSE(world.LogContains(vorn::SceneLoader::kUnauthorizedLoadMessage));
  EXPECT_FALSE(GameManager::SceneChangeUnderWay()) << "the new scene's manager starts free";
  EXPECT_TRUE(GameManager::Instance()->ChangeScene(0));
}

TEST_F(GameManagerTest, RevealDelaysRunOnRealTimeEvenAtTimeScaleZero) {
  world.LoadScene(0);
  GameManager::Instance()->ChangeScene(1);
  g_parts.transition->FinishPending();
  world.StepFrame();
  // Stops game time only after the new scene has arrived. If the delays ran on game time, the
  // instant cover would remain the single call and the reveal would not come.
  engine::Time::SetTimeScale(0.0f);
  world.Step(1.0);
  EXPECT_EQ(g_parts.transition->calls.size(), 2u);
}

TEST_F(GameManagerTest, SecondManagerDestroysItselfAndTheFirstStaysInstance) {
  world.LoadScene(0);
  GameManager* first = GameManager::Instance();
  auto& second = engine::CreateGameObject("extra")->AddComponent<GameManager>();
  // The new object is active, so the second manager is already gone when AddComponent returns. The
  // Ref turns false for a destroyed component, which lets the test ask without touching the
  // component itself.
  engine::Ref<GameManager> secondRef(&second);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(GameManager::Instance(), first);
}

TEST_F(GameManagerTest, ResetCallsEveryResettableInSceneOrderIncludingInactiveOnes) {
  std::vector<int> order;
  struct Resettable : engine::Component, brimvale::IResettable {
    int id = 0;
    std::vector<int>* order = nullptr;
    void Reset() override { order->push_back(id); }
  };
  world.RegisterScene(2, "Resets", [&](engine::Scene& s) {
    BuildManagedScene(s);
    for (int i = 1; i <= 3; ++i) {
      // Object r2 is created inactive, and its 2 must still appear between 1 and 3 in the result.
      auto* o = engine::CreateGameObject("r" + std::to_string(i), nullptr, i != 2);
      auto& r = o->AddComponent<Resettable>();
      r.id = i;
      r.order = &order;
    }
  });
  world.LoadScene(2);
  GameManager::Instance()->Reset();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// These scenes are empty, so the loader is tested without a GameManager. Scene 9 has no name and
// stands for a scene the loader does not count as valid.
class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vorn::SceneLoader::Initialize();
    world.RegisterScene(0, "Field", [](engine::Scene&) {});
    world.RegisterScene(1, "Battle", [](engine::Scene&) {});
    world.RegisterScene(9, "", [](engine::Scene&) {});
  }
  TestWorld world;
};

TEST_F(SceneLoaderTest, FirstValidSceneEventFiresOncePerProcess) {
  int fired = 0;
  auto sub = vorn::SceneLoader::LoadedFirstValidSceneAction.Connect([&] { ++fired; });
  world.LoadScene(9);
  EXPECT_EQ(fired, 0) << "a scene without a name is not a valid scene";
  EXPECT_FALSE(vorn::SceneLoader::HasLoadedValidScene());
  EXPECT_TRUE(vorn::SceneLoader::PermissionToLoadSceneGiven) << "an unnamed scene does not reset the permission";
  world.LoadScene(0);
  // Loads the same scene again, this time through the loader. The event must stay at one call.
  vorn::SceneLoader::LoadScene(0);
  world.StepFrame();
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(vorn::SceneLoader::HasLoadedValidScene());
}

TEST_F(SceneLoaderTest, BeforeLoadListenersRunBeforeTheSceneIsLeft) {
  world.LoadScene(0);
  std::string sceneAtCall;
  // Notes which scene is active at the moment of the event. LoadScene takes effect in the next
  // frame, so listeners still see "Field" and can reach its objects.
  auto sub = vorn::SceneLoader::BeforeSceneLoadAction.Connect(
      [&] { sceneAtCall = engine::SceneManager::GetActiveScene()->name(); });
  vorn::SceneLoader::LoadScene("Battle");
  EXPECT_EQ(sceneAtCall, "Field");
  world.StepFrame();
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Battle");
  // The permission is used up once the scene has arrived, so the next load needs a new one.
  EXPECT_FALSE(vorn::SceneLoader::PermissionToLoadSceneGiven);
}

TEST(SceneLoaderCheckTest, UnauthorisedLoadIsReportedOnlyWhenTheCheckIsOnAndSomeoneListens) {
  struct Case {
    bool listen;
    bool enable;
    bool reported;
  };
  // Covers the four combinations of the two switches. Only the last, with a listener and the check
  // switched on, may write the message.
  for (const Case& c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                        Case{true, true, true}}) {
    // Each case gets its own world and a new Initialize, so neither log lines nor a used
    // permission carry over to the next.
    TestWorld caseWorld;
    vorn::SceneLoader::Initialize();
    caseWorld.RegisterScene(0, "Field", [](engine::Scene&) {});
    caseWorld.LoadScene(0);  // the first load of a process is permitted
    // Declared outside the branch so that it lasts until the load has happened.
    engine::Subscription sub;
    if (c.listen) sub = vorn::SceneLoader::BeforeSceneLoadAction.Connect([] {});
    if (c.enable) vorn::SceneLoader::EnableUnauthorizedSceneLoadErrors();
    engine::SceneManager::LoadScene(0);  // behind the loader's back
    caseWorld.StepFrame();
    EXPECT_EQ(caseWorld.LogContains("wasn't initialised through SceneLoader"), c.reported)
        << "listen=" << c.listen << " enable=" << c.enable;
  }
}

TEST(ApplicationEventBroadcasterTest, CreatedAtFirstNamedSceneAndRelaysPauseQuitAndFrames) {
  TestWorld world;
  vorn::SceneLoader::Initialize();
  brimvale::ApplicationEventBroadcaster::Initialize();
  world.RegisterScene(9, "", [](engine::Scene&) {});
  world.RegisterScene(0, "Field", [](engine::Scene&) {});
  world.RegisterScene(1, "Battle", [](engine::Scene&) {});
  world.LoadScene(9);
  // The unnamed scene must not create the broadcaster. The two named scenes after it must lead to
  // one object between them.
  EXPECT_TRUE(world.engine().persistentScene().rootObjects().empty());
  world.LoadScene(0);
  world.LoadScene(1);
  ASSERT_EQ(world.engine().persistentScene().rootCount(), 1u) << "one broadcaster, kept across scenes";
  EXPECT_EQ(world.engine().persistentScene().rootObjects()[0]->name(), "ApplicationEventBroadcaster");

  std::vector<bool> pauses;
  // The listeners join after the loads, so frames counts just the three steps below.
  int quits = 0, frames = 0;
  auto a = brimvale::ApplicationEventBroadcaster::ApplicationPauseAction.Connect([&](bool p) { pauses.push_back(p); });
  auto b = brimvale::ApplicationEventBroadcaster::ApplicationQuitAction.Connect([&] { ++quits; });
  auto c = brimvale::ApplicationEventBroadcaster::UpdateAction.Connect([&] { ++frames; });
  world.StepFrames(3);
  world.engine().BroadcastApplicationPause(true);
  world.engine().BroadcastApplicationPause(false);
  world.engine().BroadcastApplicationQuit();
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(quits, 1);
}

TEST(DontDestroySetterTest, ObjectExistsOncePerProcessHoweverOftenItsSceneLoads) {
  TestWorld world;
  // The builder makes a new "Persistent" object on each of the four loads. The first is kept in
  // the persistent scene, and the later copies must remove themselves.
  world.RegisterScene(0, "Field", [](engine::Scene&) {
    engine::CreateGameObject("Persistent")->AddComponent<brimvale::DontDestroySetter>();
  });
  world.LoadScene(0);
  for (int i = 0; i < 3; ++i) {
    engine::SceneManager::LoadScene(0);
    world.StepFrames(2);
  }
  EXPECT_EQ(world.engine().persistentScene().rootCount(), 1u);
  int inScene = 0;
  // A destroyed object may still be listed among the roots, so only living ones are counted.
  for (const auto& root : world.engine().activeScene()->rootObjects()) inScene += root->IsAlive() ? 1 : 0;
  EXPECT_EQ(inScene, 0);
}

TEST(BeforeSceneDestroyBroadcasterTest, RaisedWhenItsSceneIsUnloaded) {
  TestWorld world;
  int raised = 0;
  engine::Subscription sub;
  world.RegisterScene(0, "Field", [&](engine::Scene&) {
    auto& b = engine::CreateGameObject("b")->AddComponent<brimvale::BeforeSceneDestroyBroadcaster>();
    // The component exists only once its scene is being built, so the listener is connected in the
    // builder, while sub lives outside it and lasts until the unload.
    sub = b.BeforeSceneDestroyedEvent.Connect([&] { ++raised; });
  });
  world.RegisterScene(1, "Battle", [](engine::Scene&) {});
  world.LoadScene(0);
  EXPECT_EQ(raised, 0);
  world.LoadScene(1);
  EXPECT_EQ(raised, 1);
}

TEST(ObjectFinderTest, FindsInactiveObjectsRootByRootInSceneOrder) {
  TestWorld world;
  struct Marker : engine::Component {
    int id = 0;
  };
  world.RegisterScene(0, "Field", [](engine::Scene&) {
    // The parent is inactive, so its child a1 is inactive in the hierarchy as well. It must still
    // be found, and ahead of b, because the search finishes one root before it takes the next.
    auto* a = engine::CreateGameObject("a", nullptr, false);
    engine::CreateGameObject("a1", a)->AddComponent<Marker>().id = 1;
    engine::CreateGameObject("b")->AddComponent<Marker>().id = 2;
  });
  world.LoadScene(0);
  ASSERT_NE(brimvale::ObjectFinder::FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(brimvale::ObjectFinder::FindObjectOfType<Marker>()->id, 1);
  auto all = brimvale::ObjectFinder::FindAllObjectsOfType<Marker>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1]->id, 2);
  EXPECT_EQ(brimvale::ObjectFinder::FindObjectOfType<brimvale::GameManager>(), nullptr);
}

}  // namespace
