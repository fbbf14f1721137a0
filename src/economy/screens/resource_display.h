#pragma once

#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine::ui {
class Text;
}

namespace brimvale {

// Shows one currency amount on up to two labels. With a count-up time, a gain of more than a
// tenth of what is shown counts up to the new amount instead of jumping there, so that a
// reward is seen arriving; the steady trickle of income and every loss show at once.
class ResourceDisplay : public engine::Component {
 public:
  static constexpr double kCountUpShare = 0.1;

  Resource toDisplay = Resource::Gold;
  engine::Ref<engine::ui::Text> plainLabel;
  engine::Ref<engine::ui::Text> richLabel;
  float countUpSeconds = 0.0f;  // 0: every change shows at once

  void Refresh();
  // The amount on the labels now.
  double shownAmount() const { return shown_; }

  void OnStart() override;
  void OnUpdate() override;

 private:
  void Show(double amount);

  engine::Subscription resources;
  double shown_ = 0.0;
  double from_ = 0.0;
  double target_ = 0.0;
  float elapsed_ = 0.0f;
  bool counting_ = false;
  bool shownOnce_ = false;
};

}  // namespace brimvale
