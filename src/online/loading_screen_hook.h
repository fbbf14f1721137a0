#pragma once

#include <functional>

namespace vorn::online_services {

// Where the authentication controller shows and hides the loading screen. The UI sets the
// display when its persistent loading canvas exists; until then showing does nothing.
class LoadingScreenHook {
 public:
  using Display = std::function<void(bool show)>;

  static void SetDisplay(Display display);
  static void Show(bool show);
};

}  // namespace vorn::online_services
