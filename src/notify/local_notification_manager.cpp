/*
 * Chooses the notification service for the current platform at startup and forwards requests to
 * it. Initialize picks the first available implementation and starts it; its completion callback
 * sets the flag that scheduling and cancelling check through ReadyServices. Until then those
 * requests are logged as errors and dropped. The service and both flags live in one shared state
 * that Reset replaces as a whole.
 */
#include "notify/local_notification_manager.h"

#include <spdlog/spdlog.h>

#include <memory>
#include <stdexcept>

#include "core/startup_step.h"
#include "engine/implementation_registry.h"
#include "engine/run_on_load.h"

namespace vorn::local_notifications {

namespace {

struct ManagerState {
  std::unique_ptr<ILocalNotificationServices> localNotificationServices;
  bool hasInitialised = false;
  bool isInitialising = false;
};

ManagerState& State() {
  // Built on first use, so it exists whenever a startup hook asks for it, regardless of the order
  // in which static objects are set up.
  static ManagerState state;
  return state;
}

// The service, once it has finished setting up; otherwise the error is logged.
ILocalNotificationServices* ReadyServices() {
  auto& state = State();
  if (!state.hasInitialised || !state.localNotificationServices) {
    spdlog::error(LocalNotificationManager::kNotInitialised);
    return nullptr;
  }
  return state.localNotificationServices.get();
}

}  // namespace

void LocalNotificationManager::Initialize() {
  auto& state = State();
  // Refuses a second call both while the first is still pending and after it has finished.
  if (state.isInitialising || state.hasInitialised) throw std::logic_error(kAlreadyCalled);
  state.isInitialising = true;

  std::vector<std::unique_ptr<ILocalNotificationServices>> available;
  for (auto& services : engine::ImplementationRegistry<ILocalNotificationServices>::CreateAll())
    if (services->AvailableOnThisPlatform()) available.push_back(std::move(services));
  if (available.empty()) throw std::logic_error(kNoImplementation);

  // Ownership moves into the shared state before the service starts, so it outlives this function
  // even if its callback comes later.
  state.localNotificationServices = std::move(available.front());
  state.localNotificationServices->Initialize([] {
    // Looks the state up again and captures nothing, so no local of Initialize has to survive
    // until the callback.
    State().hasInitialised = true;
    State().isInitialising = false;
  });
  // Checked only after the first service was stored and started, so that one stays in place when
  // this throws. The others are destroyed with the list.
  if (available.size() > 1) throw std::logic_error(kMoreThanOne);
}

bool LocalNotificationManager::HasInitialised() { return State().hasInitialised; }
bool LocalNotificationManager::IsInitialising() { return State().isInitialising; }

NotificationsEnabledState LocalNotificationManager::GetNotificationsEnabledState() {
  const auto& services = State().localNotificationServices;
  // Needs only a chosen service, not a finished setup, so it can answer while initialising; before
  // that the result is Unknown.
  return services ? services->NotificationsEnabled() : NotificationsEnabledState::Unknown;
}

void LocalNotificationManager::ScheduleNotification(const BaseLocalNotification& notification) {
  if (auto* services = ReadyServices()) services->ScheduleLocalNotification(notification);
}

void LocalNotificationManager::CancelNotification(int notificationId) {
  if (auto* services = ReadyServices()) services->CancelLocalNotification(notificationId);
}

void LocalNotificationManager::CancelAllNotifications() {
  if (auto* services = ReadyServices()) services->CancelAllLocalNotifications();
}

// Null before a service is chosen. The shared state keeps ownership, so the pointer must not be
// kept across a Reset.
ILocalNotificationServices* LocalNotificationManager::Services() { return State().localNotificationServices.get(); }

// Destroys the service and clears both flags, after which Initialize may be called again.
void LocalNotificationManager::Reset() { State() = ManagerState{}; }

}  // namespace vorn::local_notifications

ENGINE_RUN_ON_LOAD(brimvale::StartupStep::LocalNotificationManager, "LocalNotificationManager", [] { vorn::local_notifications::LocalNotificationManager::Initialize(); })
ENGINE_STATIC_RESET("LocalNotificationManager", vorn::local_notifications::LocalNotificationManager::Reset)
