#pragma once

namespace brimvale {

// The steps that run once before the first scene, in this order. Several of them connect to the
// same scene events, and a listener connected earlier hears an event earlier, so the order is
// also the order in which they react to every scene change.
enum class StartupStep {
  // First to hear each scene change, so the first valid scene is known before anyone asks.
  SceneLoader,
  // Its object joins the first named scene, before any manager there can pause or quit.
  ApplicationEventBroadcaster,
  // Reads the game data and applies it to each new scene before the managers below look at it.
  DataImporter,
  // Checks the battles' element balance with the other data, so a broken file stops the start.
  TypeBalance,
  // Finds the time-away listeners of a scene once the data has set their rates.
  IdleTimeManager,
  // Loads the stored records into a scene whose managers hold their data, and keeps saves
  // blocked until then.
  SaveManager,
  // Picks the sign-in components before the sign-in flow can start.
  AuthenticationController,
  // Signs in at the first valid scene, after the local records are loaded.
  AuthFlowController,
  // Starts with no canvases, before the account screens below register theirs.
  UiController,
  // Listens for two accounts found at sign-in, which needs the flow above.
  MultipleAccountsController,
  // Sets up the device's notification service; it listens to nothing, so last is as good as any.
  LocalNotificationManager,
};

}  // namespace brimvale
