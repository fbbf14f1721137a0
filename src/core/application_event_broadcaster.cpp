/*
 * Puts one lasting object in the scene and passes its engine callbacks on to static events, which
 * code without a component can join. Initialize() runs at load and waits for the first named scene
 * before it creates the object; ResetStatics() drops the listeners and that wait.
 */
#include "core/application_event_broadcaster.h"

#include "core/startup_step.h"
#include "engine/engine.h"
#include "engine/run_on_load.h"

namespace brimvale {

engine::Event<bool> ApplicationEventBroadcaster::ApplicationPauseAction;
engine::Event<> ApplicationEventBroadcaster::ApplicationQuitAction;
engine::Event<> ApplicationEventBroadcaster::UpdateAction;

namespace {
engine::Subscription g_activation;
}

void ApplicationEventBroadcaster::Initialize() {
  g_activation = engine::SceneManager::activeSceneChanged().Connect([](engine::Scene& scene) {
    // An unnamed scene is passed over with the subscription kept, so the next activation gets its
    // turn.
    if (scene.name().empty()) return;
    // Dropped before the object is made, so later scene changes can't add a second broadcaster.
    g_activation.Disconnect();
    engine::GameObject* object = engine::CreateGameObject("ApplicationEventBroadcaster");
    engine::DontDestroyOnLoad(object);
    object->AddComponent<ApplicationEventBroadcaster>();
  });
}

void ApplicationEventBroadcaster::ResetStatics() {
  ApplicationPauseAction.DisconnectAll();
  ApplicationQuitAction.DisconnectAll();
  UpdateAction.DisconnectAll();
  g_activation.Disconnect();
}

void ApplicationEventBroadcaster::OnUpdate() {
  if (UpdateAction.HasListeners()) UpdateAction.Invoke();
}

void ApplicationEventBroadcaster::OnApplicationPause(bool paused) {
  if (ApplicationPauseAction.HasListeners()) ApplicationPauseAction.Invoke(paused);
}

void ApplicationEventBroadcaster::OnApplicationQuit() {
  if (ApplicationQuitAction.HasListeners()) ApplicationQuitAction.Invoke();
}

}  // namespace brimvale

ENGINE_RUN_ON_LOAD(brimvale::StartupStep::ApplicationEventBroadcaster, "ApplicationEventBroadcaster", brimvale::ApplicationEventBroadcaster::Initialize)
ENGINE_STATIC_RESET("ApplicationEventBroadcaster", brimvale::ApplicationEventBroadcaster::ResetStatics)
