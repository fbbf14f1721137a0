#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <unistd.h>

#include "e2e/backend_fixture.h"
#include "online/authentication_controller.h"
#include "platform/data_directory.h"
#include "platform/launch_settings.h"
#include "platform/main_thread_pump.h"
#include "support/test_world.h"

namespace {

using vorn::online_services::AuthenticationController;
using testing_support::BackendFixture;
using testing_support::PumpUntil;
using testing_support::TestWorld;

struct Boot {
  std::string platform = "desktop";
  std::string googleUser;
  std::string facebookUser;
};

// What one run of the game ended with.
struct RunResult {
  bool signedIn = false;
  std::string playerId;
  bool loggedPlayerId = false;
  bool deviceLinked = false;
  bool googleLinked = false;
  std::vector<std::string> log;
};

// The whole game booted as the program does, against the real development backend, with the
// player's data directory kept from one run to the next.
class GameSignInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!backend.Started()) GTEST_SKIP() << backend.failure();
    static std::atomic<int> counter{0};
    dataDir = std::filesystem::temp_directory_path() /
              ("brimvale-signin-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dataDir);
  }
  void TearDown() override {
    std::error_code ignored;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ignored);
  }

  RunResult Run(const Boot& boot) {
    TestWorld world;
    platform::DataDirectory::Set(dataDir);
    auto& launch = platform::LaunchSettings::Current();
    launch.backendUrl = backend.BaseUrl();
    launch.platform = boot.platform;
    launch.googleUser = boot.googleUser;
    launch.facebookUser = boot.facebookUser;
    launch.headless = true;
    world.BootGame();

    RunResult result;
    result.signedIn = PumpUntil(
        world, [] { return AuthenticationController::IsAuthenticated() && AuthenticationController::LoadingUiEnabled(); },
        std::chrono::seconds(30));
    world.StepFrames(10);
    if (auto id = AuthenticationController::PlayerId()) result.playerId = *id;
    result.loggedPlayerId = !result.playerId.empty() && world.LogContains("Signed in as player " + result.playerId);
    if (const auto& info = AuthenticationController::PrimaryAccountPlayerCombinedInfo(); info && info->AccountInfo) {
      result.deviceLinked = info->AccountInfo->AndroidDeviceInfo.has_value();
      result.googleLinked = info->AccountInfo->GoogleInfo.has_value();
    }
    result.log = world.LogLines();
    return result;
  }

  static std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
  }

  BackendFixture backend;
  std::filesystem::path dataDir;
};

TEST_F(GameSignInTest, SignsInAtStartAndLogsThePlayerId) {
  const RunResult run = Run({});
  ASSERT_TRUE(run.signedIn) << Joined(run.log);
  EXPECT_FALSE(run.playerId.empty());
  EXPECT_TRUE(run.loggedPlayerId) << Joined(run.log);
  for (const auto& line : run.log) {
    EXPECT_EQ(line.find("SessionTicket"), std::string::npos) << line;
    EXPECT_EQ(line.find("X-Authorization"), std::string::npos) << line;
  }
}

TEST_F(GameSignInTest, SecondStartWithTheSameDataSignsInToTheSamePlayer) {
  const RunResult first = Run({});
  ASSERT_TRUE(first.signedIn) << Joined(first.log);
  const RunResult second = Run({});
  ASSERT_TRUE(second.signedIn) << Joined(second.log);
  EXPECT_EQ(second.playerId, first.playerId);
  EXPECT_TRUE(second.loggedPlayerId);
}

TEST_F(GameSignInTest, PhoneWithAnAccountSignsInByDeviceAndLinksNothing) {
  // First start: the player dismisses Google Play Games, so the phone gets an account of its own.
  const RunResult first = Run({"android", "", ""});
  ASSERT_TRUE(first.signedIn) << Joined(first.log);
  EXPECT_TRUE(first.deviceLinked);
  EXPECT_FALSE(first.googleLinked);

  // Now signed in to Google Play Games: the device account is used and Google stays unlinked.
  const RunResult second = Run({"android", "gina", ""});
  ASSERT_TRUE(second.signedIn) << Joined(second.log);
  EXPECT_EQ(second.playerId, first.playerId);
  EXPECT_TRUE(second.deviceLinked);
  EXPECT_FALSE(second.googleLinked) << "nothing asked for the Google identity to be linked";
  for (const auto& line : second.log) EXPECT_EQ(line.find("AuthComponentGooglePlayGames"), std::string::npos) << line;
}

TEST_F(GameSignInTest, NewPhoneOfAGooglePlayerGetsTheGoogleAccount) {
  // First start on a phone with no account: the Google sign-in makes the account, and the
  // device identity is moved into it so later starts sign in by device alone.
  const RunResult first = Run({"android", "gina", ""});
  ASSERT_TRUE(first.signedIn) << Joined(first.log);
  EXPECT_TRUE(first.deviceLinked);
  EXPECT_TRUE(first.googleLinked);

  const RunResult second = Run({"android", "", ""});
  ASSERT_TRUE(second.signedIn) << Joined(second.log);
  EXPECT_EQ(second.playerId, first.playerId);
}

}  // namespace
