#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/preferences_store.h"
#include "support/test_world.h"

namespace {

// A second world over the first one's data directory is the same device started again.
TEST(RestartedWorld, SeesWhatTheFirstRunStored) {
  const auto dir = std::filesystem::temp_directory_path() / ("brimvale-restart-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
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
  std::filesystem::remove_all(dir);
}

}  // namespace
