/*
 * Creates timers as components on scene objects of their own. StartTimer builds on
 * CreateTimerInScene, then sets the duration, connects the completion handler and finally
 * activates the timer.
 */
#include "core/set_timer.h"

#include <charconv>

#include "engine/engine.h"

namespace vorn::general {

SetTimer* SetTimer::CreateTimerInScene(const std::string& name, bool keepAcrossScenes) {
  engine::GameObject* object = engine::CreateGameObject(name.empty() ? "Timer" : name);
  if (keepAcrossScenes) engine::DontDestroyOnLoad(object);
  return &object->AddComponent<SetTimer>();
}

std::string SetTimer::DefaultTimerName(float duration) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), duration);
  return "Timer " + std::string(buffer, result.ptr) + "s";
}

SetTimer* SetTimer::StartTimer(float duration, std::function<void()> onComplete, const std::string& objectName,
                               bool keepAcrossScenes) {
  SetTimer* timer = CreateTimerInScene(objectName.empty() ? DefaultTimerName(duration) : objectName, keepAcrossScenes);
  timer->SetTimerDuration(duration);
  engine::GameObject* object = &timer->gameObject();
  // The handler holds the scene object, and the callback runs before that object is destroyed. An
  // empty callback is skipped, but the object is still removed.
  timer->completion_ = timer->TimerCompleteAction.Connect([callback = std::move(onComplete), object] {
    if (callback) callback();
    engine::Destroy(object);
  });
  // Comes last so that the duration and the handler are in place when the timer starts.
  timer->ActivateTimer(true);
  return timer;
}

}  // namespace vorn::general
