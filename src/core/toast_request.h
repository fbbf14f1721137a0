#pragma once

#include <string>

#include "engine/event.h"

namespace brimvale {

// Toasts asked for by the economy. The scene connects the message handler to this event, so
// these managers do not depend on how messages are drawn.
class ToastRequest {
 public:
  static engine::Event<const std::string&, float> OnShowMessage;

  static void ShowMessage(const std::string& text, float seconds) { OnShowMessage.Invoke(text, seconds); }
  static void ResetStatics() { OnShowMessage.DisconnectAll(); }
};

}  // namespace brimvale
