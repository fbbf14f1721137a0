/*
 * Checks the static notification manager through its life: calls before it is ready, choosing the
 * one service that fits the platform, forwarding calls to it, and the errors for a repeated start
 * or for no match or several. Services report whether they fit by reading the launch platform, so
 * a test that depends on the choice sets the platform before it calls Initialize. The manager, the
 * registry and the phone plugin are shared by the whole process, and each test counts on finding
 * the manager not yet initialised.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/implementation_registry.h"
#include "engine/run_on_load.h"
#include "notify/local_notification_manager.h"
#include "platform/launch_settings.h"
#include "platform/notifications/android_notification_plugin.h"
#include "support/test_world.h"

namespace notify_tests {
namespace {

using vorn::local_notifications::ILocalNotificationServices;
using vorn::local_notifications::LocalNotificationFromTimespan;
using vorn::local_notifications::LocalNotificationManager;
using vorn::local_notifications::NotificationsEnabledState;
using Registry = engine::ImplementationRegistry<ILocalNotificationServices>;

// A service that finishes setting up only when the test says so.
class LateService : public ILocalNotificationServices {
 public:
  // Static, because the registry creates the service and the test holds no instance of it. The
  // test finishes the setup by calling this.
  static inline std::function<void()> pendingCompletion;
  // Outlives each test, so a test that reads it sets it to zero first.
  static inline int scheduled = 0;
  // Keeps the callback without running it, which holds the manager in its initialising state.
  void Initialize(std::function<void()> onComplete) override { pendingCompletion = std::move(onComplete); }
  void CancelAllLocalNotifications() override {}
  void CancelLocalNotification(int) override {}
  void ScheduleLocalNotification(const vorn::local_notifications::BaseLocalNotification&) override { ++scheduled; }
  NotificationsEnabledState NotificationsEnabled() const override { return NotificationsEnabledState::Enabled; }
  // Matches only the made-up platform "late", so it can't compete with the phone service on
  // "android".
  bool AvailableOnThisPlatform() const override { return platform::LaunchSettings::Current().platform == "late"; }
};

// Takes every registered service away for the life of a scope.
class NoServices {
 public:
  // Works from a saved copy of the entries, since removing them changes the registry itself. The
  // destructor puts them back in the saved order, so later tests find their services again even if
  // this one fails.
  NoServices() : saved_(Registry::All()) {
    for (const auto& entry : saved_) Registry::Remove(entry.name);
  }
  ~NoServices() {
    for (const auto& entry : saved_) Registry::Add(entry.name, entry.create);
  }

 private:
  std::vector<Registry::Entry> saved_;
};

class ManagerTest : public ::testing::Test {
 protected:
  testing_support::TestWorld world_;
  // The 60 is the delay in seconds that the phone service test reads back from the plugin.
  LocalNotificationFromTimespan reminder_{60, 1, "title", "message"};
};

TEST_F(ManagerTest, CallsBeforeInitialisationAreLoggedAndIgnored) {
  platform::LaunchSettings::Current().platform = "android";
  LocalNotificationManager::ScheduleNotification(reminder_);
  LocalNotificationManager::CancelNotification(1);
  LocalNotificationManager::CancelAllNotifications();
  EXPECT_TRUE(world_.LogContains(LocalNotificationManager::kNotInitialised));
  EXPECT_EQ(LocalNotificationManager::GetNotificationsEnabledState(), NotificationsEnabledState::Unknown);
  auto& plugin = platform::AndroidNotificationPlugin::Shared();
  // The log line alone wouldn't prove that the calls were dropped; the three empty records show
  // that none reached the phone.
  EXPECT_TRUE(plugin.Sent().empty());
  EXPECT_TRUE(plugin.Cancelled().empty());
  EXPECT_EQ(plugin.CancelAllCount(), 0);
}

TEST_F(ManagerTest, CallsWhileTheServiceIsStillSettingUpAreIgnoredUntilItFinishes) {
  engine::ScopedImplementation<ILocalNotificationServices, LateService> late("LateService");
  platform::LaunchSettings::Current().platform = "late";
  LateService::scheduled = 0;
  LocalNotificationManager::Initialize();
  EXPECT_TRUE(LocalNotificationManager::IsInitialising());
  LocalNotificationManager::ScheduleNotification(reminder_);
  EXPECT_EQ(LateService::scheduled, 0);
  EXPECT_TRUE(world_.LogContains(LocalNotificationManager::kNotInitialised));
  // Completes the setup. The reminder refused earlier is not kept for later: the count after the
  // next call is 1, not 2.
  LateService::pendingCompletion();
  EXPECT_TRUE(LocalNotificationManager::HasInitialised());
  EXPECT_FALSE(LocalNotificationManager::IsInitialising());
  LocalNotificationManager::ScheduleNotification(reminder_);
  EXPECT_EQ(LateService::scheduled, 1);
  EXPECT_EQ(LocalNotificationManager::GetNotificationsEnabledState(), NotificationsEnabledState::Enabled);
}

TEST_F(ManagerTest, ThePhoneServiceIsTheOneOnAndroidAndForwardsEveryCall) {
  platform::LaunchSettings::Current().platform = "android";
  LocalNotificationManager::Initialize();
  ASSERT_TRUE(LocalNotificationManager::HasInitialised());
  // Unknown is also what an uninitialised manager answers, so the assertion on HasInitialised
  // above is what tells the two cases apart.
  EXPECT_EQ(LocalNotificationManager::GetNotificationsEnabledState(), NotificationsEnabledState::Unknown);
  LocalNotificationManager::ScheduleNotification(reminder_);
  LocalNotificationManager::CancelNotification(1);
  LocalNotificationManager::CancelAllNotifications();
  auto& plugin = platform::AndroidNotificationPlugin::Shared();
  // Sent is a record of requests, so the reminder is still in it after both cancels.
  ASSERT_EQ(plugin.Sent().size(), 1u);
  EXPECT_EQ(plugin.Sent()[0].delaySeconds, 60);
  EXPECT_EQ(plugin.Cancelled(), std::vector<int>{1});
  EXPECT_EQ(plugin.CancelAllCount(), 1);
}

TEST_F(ManagerTest, InitialisingTwiceIsAFatalError) {
  platform::LaunchSettings::Current().platform = "android";
  LocalNotificationManager::Initialize();
  // Caught by hand so that the message can be compared too. FAIL leaves the test if nothing was
  // thrown.
  try {
    LocalNotificationManager::Initialize();
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), LocalNotificationManager::kAlreadyCalled);
  }
}

TEST_F(ManagerTest, NoServiceForThePlatformIsAFatalError) {
  // Has to stay in scope until Initialize has run, since its destructor registers the services
  // again.
  NoServices none;
  try {
    LocalNotificationManager::Initialize();
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), LocalNotificationManager::kNoImplementation);
  }
  EXPECT_FALSE(LocalNotificationManager::HasInitialised());
}

TEST_F(ManagerTest, TwoServicesForThePlatformIsAFatalErrorAndTheFirstStaysInUse) {
  engine::ScopedImplementation<ILocalNotificationServices, LateService> late("AAA_LateService");
  struct AndroidToo : LateService {
    // Fits whatever the platform is, so on "late" both this and LateService match. LateService
    // comes first both in registration and by name.
    bool AvailableOnThisPlatform() const override { return true; }
  };
  engine::ScopedImplementation<ILocalNotificationServices, AndroidToo> second("AAB_AndroidToo");
  platform::LaunchSettings::Current().platform = "late";
  try {
    LocalNotificationManager::Initialize();
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), LocalNotificationManager::kMoreThanOne);
  }
  ASSERT_NE(LocalNotificationManager::Services(), nullptr);
  // Compares exact types. AndroidToo derives from LateService, so a dynamic_cast to LateService
  // would accept either one.
  EXPECT_EQ(typeid(*LocalNotificationManager::Services()), typeid(LateService));
}

}  // namespace
}  // namespace notify_tests
