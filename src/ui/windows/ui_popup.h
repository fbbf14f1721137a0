#pragma once

#include "engine/component.h"
#include "engine/event.h"

namespace brimvale {

// A box that stacks over windows; the back key closes the top one first.
class UIPopup : public engine::Component {
 public:
  // Runs every time the popup is hidden.
  engine::Event<> extraCloseAction;

  virtual void Show();
  virtual void Hide();
};

}  // namespace brimvale
