/*
 * Pins down the order in which component hooks run as scenes load, objects are created, switched
 * off or destroyed, and frames pass. A Recorder component writes each hook into a journal shared
 * through a global pointer, and the tests compare it entry by entry. Create and enable run at once
 * when an active object gets its component, while start and update wait for a frame. Destruction
 * and scene loads asked for during play take effect at the end of the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

// Points at the running test's journal and is null between tests, when entries are dropped.
std::vector<std::string>* g_journal = nullptr;
void Note(const std::string& entry) {
  if (g_journal) g_journal->push_back(entry);
}

class Recorder : public engine::Component {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}
  void OnCreate() override { Note(label_ + ".create"); }
  void OnEnable() override { Note(label_ + ".enable"); }
  void OnStart() override { Note(label_ + ".start"); }
  // Notes the first update only, to keep journals short, but counts each one so a test can tell
  // whether updates continue.
  void OnUpdate() override {
    if (updates++ == 0) Note(label_ + ".update");
  }
  void OnDisable() override { Note(label_ + ".disable"); }
  void OnDestroy() override { Note(label_ + ".destroy"); }
  int updates = 0;

 private:
  std::string label_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_journal = &journal; }
  // Cleared before the world is destroyed, so hooks that run during its teardown are not recorded.
  void TearDown() override { g_journal = nullptr; }
  std::vector<std::string> journal;
  TestWorld world;
};

TEST_F(LifecycleTest, SceneLoadRunsCreateEnableThenSceneChangedThenStartThenUpdate) {
  // The builder runs during the load. Each object finishes create and enable before the next one
  // is made, and the scene-changed event follows the whole builder.
  world.RegisterScene(0, "First", [](engine::Scene&) {
    engine::CreateGameObject("a")->AddComponent<Recorder>("a");
    engine::CreateGameObject("b")->AddComponent<Recorder>("b");
  });
  auto sub = world.engine().activeSceneChanged.Connect([this](engine::Scene& s) { Note("changed:" + s.name()); });
  world.LoadScene(0);
  world.StepFrame();
  // Both starts come before either update, so an update can rely on its neighbours having started.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable", "changed:First", "a.start",
                                               "b.start", "a.update", "b.update"}));
}

TEST_F(LifecycleTest, SceneChangedHandlersRunInSubscriptionOrder) {
  world.RegisterScene(0, "First", [](engine::Scene&) {});
  auto first = world.engine().activeSceneChanged.Connect([this](engine::Scene&) { Note("first"); });
  auto second = world.engine().activeSceneChanged.Connect([this](engine::Scene&) { Note("second"); });
  auto third = world.engine().activeSceneChanged.Connect([this](engine::Scene&) { Note("third"); });
  world.LoadScene(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
  world.RegisterScene(0, "First", [](engine::Scene&) {});
  world.LoadScene(0);
  // The last argument creates the object inactive, so adding a component runs no hook yet, and two
  // frames pass without any.
  engine::GameObject* object = engine::CreateGameObject("late", nullptr, false);
  object->AddComponent<Recorder>("late");
  world.StepFrames(2);
  EXPECT_TRUE(journal.empty());
  object->SetActive(true);
  // Create and enable run inside SetActive itself, without waiting for a frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"late.create", "late.enable"}));
  world.StepFrame();
  EXPECT_EQ(journal.back(), "late.update");
}

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsBeforeItsFirstUpdateNextFrame) {
  world.RegisterScene(0, "First", [](engine::Scene&) {});
  world.LoadScene(0);
  class Spawner : public engine::Component {
   public:
    void OnUpdate() override {
      // The flag limits this to one child; otherwise each further frame would add another and its
      // entries.
      if (!spawned) engine::CreateGameObject("child")->AddComponent<Recorder>("child");
      spawned = true;
    }
    bool spawned = false;
  };
  engine::CreateGameObject("spawner")->AddComponent<Spawner>();
  world.StepFrame();  // spawner starts and spawns
  // The child was made in the middle of the updates: it is created and enabled at once, but
  // neither started nor updated in that frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"child.create", "child.enable"}));
  world.StepFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"child.create", "child.enable", "child.start", "child.update"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameButRefsReadAbsentAtOnce) {
  world.RegisterScene(0, "First", [](engine::Scene&) {});
  world.LoadScene(0);
  engine::GameObject* object = engine::CreateGameObject("doomed");
  auto& recorder = object->AddComponent<Recorder>("doomed");
  engine::GameObject* child = engine::CreateGameObject("child", object);
  engine::Ref<engine::GameObject> objectRef(object);
  engine::Ref<Recorder> recorderRef(&recorder);
  // The child is not destroyed by name; it has to become absent together with its parent.
  engine::Ref<engine::GameObject> childRef(child);
  world.StepFrame();
  // Drops the entries from creation and the first frame, so what follows comes from the
  // destruction alone.
  journal.clear();

  engine::Destroy(object);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(recorderRef);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(journal.empty()) << "hooks run at the end of the frame, not at the call";
  // The object still counts as a root until the end of the frame, even though its Refs already
  // read as absent.
  EXPECT_EQ(world.engine().activeScene()->rootCount(), 1u);

  world.StepFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"doomed.disable", "doomed.destroy"}));
  EXPECT_EQ(world.engine().activeScene()->rootCount(), 0u);
}

TEST_F(LifecycleTest, DestroyedObjectIsNotUpdatedInTheRestOfTheFrame) {
  world.RegisterScene(0, "First", [](engine::Scene&) {});
  world.LoadScene(0);
  class Killer : public engine::Component {
   public:
    engine::Ref<engine::GameObject> target;
    // Runs in both frames, so the second call comes when the target is already gone.
    void OnUpdate() override { engine::Destroy(target.get()); }
  };
  // Created before the victim, so its update runs first and the victim's own turn comes after it
  // was destroyed.
  auto& killer = engine::CreateGameObject("killer")->AddComponent<Killer>();
  engine::GameObject* victim = engine::CreateGameObject("victim");
  victim->AddComponent<Recorder>("victim");
  killer.target = victim;
  world.StepFrames(2);
  // Starts run before updates, so the victim still starts; its first update is what must be
  // missing.
  EXPECT_EQ(journal, (std::vector<std::string>{"victim.create", "victim.enable", "victim.start", "victim.disable",
                                               "victim.destroy"}));
}

TEST_F(LifecycleTest, ObjectsKeptAcrossSceneLoadSurviveAndOthersAreDestroyed) {
  world.RegisterScene(0, "First", [](engine::Scene&) {
    engine::CreateGameObject("kept")->AddComponent<Recorder>("kept");
    engine::CreateGameObject("dropped")->AddComponent<Recorder>("dropped");
  });
  world.RegisterScene(1, "Second", [](engine::Scene&) {});
  world.LoadScene(0);
  // Roots are listed in the order they were created, so index 0 is the kept object and 1 the
  // dropped one.
  engine::GameObject* kept = world.engine().activeScene()->rootObjects()[0].get();
  engine::Ref<engine::GameObject> keptRef(kept);
  engine::Ref<engine::GameObject> droppedRef(world.engine().activeScene()->rootObjects()[1].get());
  engine::DontDestroyOnLoad(kept);
  world.StepFrame();
  journal.clear();

  engine::SceneManager::LoadScene(1);
  // Asking for a scene leaves the current one active for the rest of the frame.
  EXPECT_EQ(world.engine().activeScene()->name(), "First") << "loads happen at the end of the frame";
  world.StepFrame();
  EXPECT_EQ(world.engine().activeScene()->name(), "Second");
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(droppedRef);
  // The kept object adds no entries: it moves to the new scene without being disabled, enabled or
  // created again.
  EXPECT_EQ(journal, (std::vector<std::string>{"dropped.disable", "dropped.destroy"}));
  world.StepFrame();
  EXPECT_EQ(journal.back(), "dropped.destroy");
  // The journal shows only a first update, so the counter has to prove that updates go on.
  EXPECT_GT(kept->GetComponent<Recorder>()->updates, 1) << "the kept object goes on updating";
}

TEST_F(LifecycleTest, ScenesAreFoundByBuildIndexAndByName) {
  world.RegisterScene(0, "First", [](engine::Scene&) {});
  // Build indices may have gaps; 3 is the scene's own index, not its place among the registered
  // scenes.
  world.RegisterScene(3, "Fourth", [](engine::Scene&) {});
  world.LoadScene(0);
  engine::SceneManager::LoadScene("Fourth");
  world.StepFrame();
  EXPECT_EQ(world.engine().activeScene()->buildIndex(), 3);
  engine::SceneManager::LoadScene(0);
  world.StepFrame();
  EXPECT_EQ(world.engine().activeScene()->name(), "First");
  engine::SceneManager::LoadScene(7);
  world.StepFrame();
  // An unknown index changes nothing but the log, and the current scene stays active.
  EXPECT_EQ(world.engine().activeScene()->name(), "First");
  EXPECT_TRUE(world.LogContains("build index 7 is not registered"));
}

TEST_F(LifecycleTest, DisablingAndReenablingRunsHooksButStartsOnlyOnce) {
  world.RegisterScene(0, "First", [](engine::Scene&) {});
  world.LoadScene(0);
  engine::GameObject* parent = engine::CreateGameObject("parent");
  engine::GameObject* child = engine::CreateGameObject("child", parent);
  child->AddComponent<Recorder>("child");
  world.StepFrame();
  journal.clear();
  // Switching the parent off and on has to reach the child, although the child's own state is not
  // touched.
  parent->SetActive(false);
  parent->SetActive(true);
  world.StepFrame();
  // Neither create nor start runs a second time. A further update would not show here, since the
  // Recorder notes just its first.
  EXPECT_EQ(journal, (std::vector<std::string>{"child.disable", "child.enable"}));
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPositionWhenAsked) {
  world.RegisterScene(0, "First", [](engine::Scene&) {});
  world.LoadScene(0);
  engine::GameObject* a = engine::CreateGameObject("a");
  a->transform().localPosition = {2, 3, 0};
  a->transform().localScale = {2, 2, 1};
  engine::GameObject* b = engine::CreateGameObject("b");
  b->transform().localPosition = {5, 5, 0};
  // Keeping the world position means solving for the local one: (5 - 2) / 2 = 1.5, from the
  // parent's position and scale.
  b->SetParent(a, true);
  EXPECT_NEAR(b->transform().position().x, 5.0f, 1e-5f);
  EXPECT_NEAR(b->transform().localPosition.x, 1.5f, 1e-5f);
  b->SetParent(nullptr, false);
  // Without keeping it, the local 1.5 stays as it is and, with no parent, becomes the world
  // position.
  EXPECT_NEAR(b->transform().position().x, 1.5f, 1e-5f);
  // An object under itself would make the hierarchy a loop, so this is refused with an exception.
  EXPECT_THROW(a->SetParent(a), std::logic_error);
}

}  // namespace
