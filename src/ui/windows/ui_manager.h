#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace brimvale {

class UIPopup;

// Keeps the stack of open popups and turns the back key into "close the top thing".
class UIManager : public engine::Component {
 public:
  static UIManager* instance();

  // Last entry is the top of the stack.
  std::vector<engine::Ref<UIPopup>> popups;
  // What Back does with nothing open; by default asks the running application to quit.
  std::function<void()> quitApplication;

  bool IsPopupShowing() const;
  void AddPopup(UIPopup* popup);
  void RemovePopup(UIPopup* popup);
  void Back();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void PruneDestroyed();
  engine::Subscription backKey_;
};

}  // namespace brimvale
