/*
 * Checks that the device identifier is created once per data directory, survives a restart and is
 * replaced when its file cannot be read.
 */
#include "platform/device_info.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/data_directory.h"
#include "support/test_world.h"

namespace {

using platform::DeviceInfo;

TEST(DeviceInfoTest, IdentifierIsMadeOnceAndKept) {
  testing_support::TestWorld world;
  const std::string first = DeviceInfo::UniqueIdentifier();
  EXPECT_EQ(first.size(), 32u);
  DeviceInfo::Reset();  // as a new run would
  EXPECT_EQ(DeviceInfo::UniqueIdentifier(), first);
  EXPECT_FALSE(DeviceInfo::ModelName().empty());
}

TEST(DeviceInfoTest, UnreadableIdentifierFileIsReplacedAndLogged) {
  testing_support::TestWorld world;
  { std::ofstream(world.dataDir() / DeviceInfo::IdentifierFileName) << "not an id"; }
  const std::string id = DeviceInfo::UniqueIdentifier();
  // The file's text is not 32 characters long, so this length already shows that it was not taken
  // over.
  EXPECT_EQ(id.size(), 32u);
  EXPECT_TRUE(world.LogContains("unreadable"));
  // Forgetting the identifier in memory makes the next read depend on the file, which proves that
  // the replacement was stored.
  DeviceInfo::Reset();
  EXPECT_EQ(DeviceInfo::UniqueIdentifier(), id);
}

TEST(DeviceInfoTest, InstallationsGetDifferentIdentifiers) {
  std::string first;
  {
    // The inner scope ends this world before the next one starts, so each stands for an
    // installation of its own.
    testing_support::TestWorld world;
    first = DeviceInfo::UniqueIdentifier();
  }
  testing_support::TestWorld other;
  EXPECT_NE(DeviceInfo::UniqueIdentifier(), first);
}

}  // namespace
