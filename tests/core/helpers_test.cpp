/*
 * Checks deep copies, settings read from JSON, the creation of registered implementations and the
 * order of start-up functions. Settings and Inner list their members in Fields, and both the copy
 * and the JSON reading work from such lists, including the nested ones. The resource test writes
 * its own file in the world's data folder and resets the assets root at the end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/assembly_helper.h"
#include "core/copy_helper.h"
#include "core/vorn_resources_helper.h"
#include "engine/engine.h"
#include "engine/run_on_load.h"
#include "support/test_world.h"

namespace {

struct Inner {
  std::vector<int> values;
  template <class V>
  void Fields(V& v) {
    v("values", values);
  }
};
struct Settings {
  // Names the file that LoadObject reads when it is given no name: config/TestSettings.json under
  // the assets root.
  static constexpr const char* ResourceName = "TestSettings";
  std::string label = "default";
  double rate = 1.0;
  std::vector<Inner> parts;
  template <class V>
  void Fields(V& v) {
    v("label", label);
    v("rate", rate);
    v("parts", parts);
  }
};

struct Plugin {
  virtual ~Plugin() = default;
  virtual int Id() const = 0;
};
struct PluginA : Plugin {
  int Id() const override { return 1; }
};

}  // namespace

// C++ cannot list the classes derived from another, so AssemblyHelper depends on this registration
// to find PluginA.
REGISTER_IMPLEMENTATION(Plugin, PluginA)

namespace {

TEST(CopyHelperTest, DeepCopySharesNothingWithItsSource) {
  Settings original;
  original.parts = {Inner{{1, 2}}, Inner{{3}}};
  Settings copy = vorn::helper::CopyHelper::DeepCopy(original);
  // Changes a vector two levels down. A copy that shared its parts would let the original grow to
  // three values.
  copy.parts[0].values.push_back(9);
  copy.label = "changed";
  EXPECT_EQ(original.parts[0].values.size(), 2u);
  EXPECT_EQ(original.label, "default");
  EXPECT_EQ(copy.parts[1].values, std::vector<int>{3});
}

TEST(VornResourcesHelperTest, LoadsSettingsByTypeNameAndNamesAMissingFile) {
  testing_support::TestWorld world;
  const auto root = world.dataDir() / "assets";
  std::filesystem::create_directories(root / "config");
  std::ofstream(root / "config" / "TestSettings.json") << R"({"label":"shipped","rate":2.5,"parts":[{"values":[4]}]})";
  engine::Resources::SetAssetsRoot(root);
  const Settings loaded = vorn::helper::VornResourcesHelper::LoadObject<Settings>();
  EXPECT_EQ(loaded.label, "shipped");
  EXPECT_DOUBLE_EQ(loaded.rate, 2.5);
  EXPECT_EQ(vorn::helper::VornResourcesHelper::PathFor("LoadingScreen"), "Vorn/LoadingScreen");
  try {
    vorn::helper::VornResourcesHelper::LoadObject<Settings>("Absent");
    ADD_FAILURE() << "a missing settings file must be an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Absent.json"), std::string::npos);
  }
  // The root is global to the process, so it is reset here for the tests that follow.
  engine::Resources::SetAssetsRoot({});
}

TEST(AssemblyHelperTest, CreatesOneInstanceOfEveryImplementation) {
  auto plugins = vorn::helper::AssemblyHelper::CreateInstancesOf<Plugin>();
  ASSERT_EQ(plugins.size(), 1u);
  EXPECT_EQ(plugins[0]->Id(), 1);
  EXPECT_EQ(vorn::helper::AssemblyHelper::GetConcreteDerivedTypes<Plugin>(), std::vector<std::string>{"PluginA"});
}

TEST(RunOnLoadTest, InitialisersRunInTheirFixedOrder) {
  const auto names = engine::RunOnLoad::Names();
  // A missing name gives names.size(), so the two ASSERTs prove that the outer names are present.
  // A missing ApplicationEventBroadcaster would fail the last comparison, as its position would
  // lie behind DataImporter.
  auto position = [&](const std::string& name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  ASSERT_LT(position("SceneLoader"), static_cast<long>(names.size()));
  ASSERT_LT(position("DataImporter"), static_cast<long>(names.size()));
  EXPECT_LT(position("SceneLoader"), position("ApplicationEventBroadcaster"));
  EXPECT_LT(position("ApplicationEventBroadcaster"), position("DataImporter"));
}

}  // namespace
