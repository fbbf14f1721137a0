#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {
class Text;
}

namespace brimvale {

// Copies a label's text (a player id, say) to the system clipboard.
class CopyTextToClipboard : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> label;

  // False when there is no label or no clipboard (no video subsystem, as in headless runs).
  bool OnRequestCopyToClipboard();
};

}  // namespace brimvale
