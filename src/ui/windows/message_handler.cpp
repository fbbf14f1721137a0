/*
 * Registers one handler and lends out its pool of toasts. OnStart fills the pool, Show takes a
 * toast from the front, and the callback given to that toast puts it back at the end when its time
 * is up. The public calls differ only in the time and drawing order they pass to Show.
 */
#include "ui/windows/message_handler.h"

#include "engine/engine.h"
#include "engine/run_on_load.h"
#include "ui/audio/audio_manager.h"
#include "ui/windows/message.h"

namespace brimvale {

namespace {
engine::Ref<MessageHandler>& Instance() {
  static engine::Ref<MessageHandler> instance;
  return instance;
}
}  // namespace

MessageHandler* MessageHandler::instance() { return Instance().get(); }

void MessageHandler::OnCreate() {
  // A second handler destroys itself and leaves the first one registered.
  if (Instance() && Instance() != this) {
    engine::Destroy(this);
    return;
  }
  Instance() = this;
}

void MessageHandler::OnDestroy() {
  // The check keeps a departing duplicate from clearing the first handler's registration.
  if (Instance() == this) Instance().reset();
}

void MessageHandler::OnStart() {
  if (!messageTemplate) return;
  for (int i = 0; i < bufferCount; ++i) {
    engine::GameObject* toast = messageTemplate(&gameObject());
    if (!toast) continue;
    toast->SetActive(false);
    if (auto* message = toast->GetComponent<Message>()) bufferedMessages.emplace_back(message);
  }
}

void MessageHandler::ShowMessage(const std::string& toShow) { Show(toShow, kDefaultDisplayTime, true); }

void MessageHandler::ShowMessage(const std::string& toShow, float time) { Show(toShow, time, false); }

void MessageHandler::ShowMessageOnTop(const std::string& toShow, float time) { Show(toShow, time, true); }

void MessageHandler::Show(const std::string& toShow, float time, bool onTop) {
  // The flag starts false, so requests are dropped until SetMessagesEnabled(true) is called.
  if (!messagesEnabled_) return;
  // Toasts destroyed while in the pool leave null entries, which must go before the front one is
  // used.
  std::erase_if(bufferedMessages, [](const auto& m) { return !m; });
  if (bufferedMessages.empty()) return;
  Message* message = bufferedMessages.front().get();
  bufferedMessages.erase(bufferedMessages.begin());
  if (onTop)
    message->gameObject().SetAsLastSibling();
  else
    message->gameObject().SetAsFirstSibling();
  engine::Ref<Message> toast(message);
  engine::Ref<MessageHandler> self(this);
  // Handler and toast can each be destroyed before the time is up, so both are tested.
  message->DisplayMessage(toShow, time, [self, toast] {
    if (self && toast) self->ReturnToPool(*toast);
  });
  if (auto* audio = vorn::ui::AudioManager::Instance()) audio->Play("MessageShow");
}

void MessageHandler::ReturnToPool(Message& message) {
  bufferedMessages.emplace_back(&message);
  message.gameObject().SetActive(false);
}

}  // namespace brimvale

ENGINE_STATIC_RESET("MessageHandler", [] { brimvale::Instance().reset(); })
