#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/resources.h"

namespace brimvale {

class Message;

// Short toast messages from a small pool; a request while all toasts are in use is dropped.
class MessageHandler : public engine::Component {
 public:
  static constexpr float kDefaultDisplayTime = 2.0f;

  static MessageHandler* instance();

  // Builds one inactive toast (an object carrying a Message) under the given parent.
  engine::TemplateFactory messageTemplate;
  int bufferCount = 5;
  std::vector<engine::Ref<Message>> bufferedMessages;

  bool MessagesEnabled() const { return messagesEnabled_; }
  void SetMessagesEnabled(bool enabled) { messagesEnabled_ = enabled; }

  // Two seconds, drawn over the other toasts.
  void ShowMessage(const std::string& toShow);
  // For `time` seconds, drawn beneath the other toasts.
  void ShowMessage(const std::string& toShow, float time);
  // For `time` seconds, drawn over the other toasts: what the player must not miss.
  void ShowMessageOnTop(const std::string& toShow, float time);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Show(const std::string& toShow, float time, bool onTop);
  void ReturnToPool(Message& message);
  bool messagesEnabled_ = false;
};

}  // namespace brimvale
