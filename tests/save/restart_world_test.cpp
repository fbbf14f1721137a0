#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/preferences_store.h"
#include "support/kept_data_dir.h"
#include "support/test_world.h"

namespace {

// A second world over the first one's data directory is the same device started again.
TEST(RestartedWorld, SeesWhatTheFirstRunStored) {
  testing_support::KeptDataDir kept("restart");
  const auto& dir = kept.path();
  {
    testing_support::TestWorld run(1, dir);
    platform::PreferencesStore::Shared().Set("Key", "stored by the first run");
  }
  EXPECT_TRUE(std::filesystem::exists(dir));
  {
    testing_support::TestWorld again(2, dir);
    EXPECT_EQ(platform::PreferencesStore::Shared().Get("Key"), "stored by the first run");
  }
}

}  // namespace
