#pragma once

#include "engine/component.h"

namespace brimvale {

// Whether the screen has a cut-out that the layout must keep clear of.
class IsDeviceNotchedHelper : public engine::Component {
 public:
  static bool GetIsNotched();
  // Height of the part of the screen that is free to draw on; all of it on a desktop.
  static int SafeAreaHeight();
};

}  // namespace brimvale
