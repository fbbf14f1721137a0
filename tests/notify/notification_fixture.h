/*
 * Gives notification tests a stopped clock, an initialised manager on the Android plugin and a
 * loaded scene with a handler in it. Start must come first in a test, and its own order matters:
 * the platform is set before the manager picks a service, and the scene is loaded once clock and
 * service are in place. Tests then pause or quit through the engine and read the result from the
 * shared plugin.
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/engine.h"
#include "notify/local_notification_manager.h"
#include "notify/notification_handler.h"
#include "platform/launch_settings.h"
#include "platform/notifications/android_notification_plugin.h"
#include "platform/tamper_resistant_clock.h"
#include "support/test_world.h"

namespace notify_tests {

// A scene with a game manager and the notification handler on the phone's stand-in service,
// with the tamper-resistant clock stopped at one local time.
class NotificationFixture : public ::testing::Test {
 protected:
  void Start(const platform::LocalDateTime& now, bool notificationsAvailable = true) {
    nowSeconds_ = platform::TamperResistantClock::ToEpochSeconds(now);
    platform::TamperResistantClock::Sources sources;
    // Reads the fixture's field through this, so the clock is usable only while the fixture lives.
    sources.wallSeconds = [this] { return nowSeconds_; };
    sources.monotonicSeconds = [] { return 1000.0; };
    sources.bootId = [] { return std::string("notify-test"); };
    platform::TamperResistantClock::SetShared(std::make_unique<platform::TamperResistantClock>(sources, nullptr));
    platform::LaunchSettings::Current().platform = "android";
    vorn::local_notifications::LocalNotificationManager::Initialize();
    // Captured by value, because the scene can be loaded again after Start has returned and its
    // parameter is gone.
    world_.RegisterScene(0, "Notify", [notificationsAvailable](engine::Scene&) {
      auto* managerObject = engine::CreateGameObject("GameManager");
      managerObject->AddComponent<brimvale::GameManager>().NotificationsAvailable = notificationsAvailable;
      engine::CreateGameObject("NotificationHandler")->AddComponent<brimvale::NotificationHandler>();
    });
    world_.LoadScene(0);
    world_.StepFrames(1);
  }

  // Looks the handler up on each call. Loading a scene brings a new one, so a reference kept
  // across a load would go stale.
  brimvale::NotificationHandler& Handler() { return *brimvale::NotificationHandler::Instance(); }
  platform::AndroidNotificationPlugin& Plugin() { return platform::AndroidNotificationPlugin::Shared(); }
  void Pause(bool paused) { world_.engine().BroadcastApplicationPause(paused); }
  double NowSeconds() const { return nowSeconds_; }

  testing_support::TestWorld world_;

 private:
  double nowSeconds_ = 0.0;
};

}  // namespace notify_tests
