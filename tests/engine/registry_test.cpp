/*
 * Tests two lookups by name: registered implementations of an interface, and templates and text
 * assets reached through Resources. What a test adds for itself it also takes away, so the next
 * one starts from the same entries.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/game_object.h"
#include "engine/implementation_registry.h"
#include "engine/resources.h"
#include "engine/engine.h"
#include "support/test_world.h"

namespace {

struct Greeter {
  virtual ~Greeter() = default;
  virtual std::string Greet() const = 0;
};
struct Hello : Greeter {
  std::string Greet() const override { return "hello"; }
};
struct Howdy : Greeter {
  std::string Greet() const override { return "howdy"; }
};

}  // namespace

REGISTER_IMPLEMENTATION(Greeter, Hello)
REGISTER_IMPLEMENTATION(Greeter, Howdy)

namespace {

TEST(ImplementationRegistryTest, FindsEveryRegisteredImplementationInNameOrder) {
  // Hello sorts before Howdy, which fixes the order of the greetings.
  auto all = engine::ImplementationRegistry<Greeter>::CreateAll();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->Greet(), "hello");
  EXPECT_EQ(all[1]->Greet(), "howdy");
  {
    struct Hi : Greeter {
      std::string Greet() const override { return "hi"; }
    };
    // Registers Hi until the end of this block; the count must then be back at two.
    engine::ScopedImplementation<Greeter, Hi> scoped("Hi");
    EXPECT_EQ(engine::ImplementationRegistry<Greeter>::Count(), 3u);
  }
  EXPECT_EQ(engine::ImplementationRegistry<Greeter>::Count(), 2u);
}

TEST(ResourcesTest, TemplatesAreBuiltByPathAndTextAssetsReadByName) {
  testing_support::TestWorld world;
  world.RegisterScene(0, "Test", [](engine::Scene&) {});
  world.LoadScene(0);
  engine::Resources::RegisterTemplate("Test/Thing", [](engine::GameObject* parent) {
    // Built with false as the last argument, yet expected to be active once Instantiate returns
    // it.
    return engine::CreateGameObject("Thing", parent, false);
  });
  engine::GameObject* thing = engine::Resources::Instantiate("Test/Thing");
  ASSERT_NE(thing, nullptr);
  EXPECT_TRUE(thing->activeSelf());
  EXPECT_EQ(engine::Resources::Instantiate("Test/Missing"), nullptr);

  const auto dir = world.dataDir() / "assets";
  std::filesystem::create_directories(dir / "data");
  // The temporary stream closes at the end of this statement, so the text is written out before it
  // is read below, by its name without folder or extension.
  std::ofstream(dir / "data" / "Sample.json") << R"({"a":1})";
  engine::Resources::SetAssetsRoot(dir);
  EXPECT_EQ(engine::Resources::LoadTextAsset("Sample").value_or(""), R"({"a":1})");
  EXPECT_FALSE(engine::Resources::LoadTextAsset("Absent").has_value());
  // Root and templates are set through static calls, not on this world, so they are reset here.
  engine::Resources::SetAssetsRoot({});
  engine::Resources::ClearTemplates();
}

}  // namespace
