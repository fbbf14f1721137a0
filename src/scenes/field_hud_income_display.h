#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {
class Text;
}

namespace brimvale {

// What the field earns each second now, as "12.5k/s": the creatures' incomes with the
// multipliers of live generation. The income has no change event (the creatures keep it), so
// the label follows it each frame and is rewritten only when the value moves.
class FieldHudIncomeDisplay : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> label;

  static double CurrentIncome();

  void OnStart() override;
  void OnUpdate() override;

 private:
  double shown_ = -1.0;
};

}  // namespace brimvale
