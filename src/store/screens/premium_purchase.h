#pragma once

#include <string>

#include "core/data/iap_store_data.h"
#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace brimvale {

class ResourceDependentButton;

// One item of the gem store: what it costs and does, from the scene and then from the data
// entry with the same id.
class PremiumPurchase : public engine::Component {
 public:
  std::string id;
  double cost = 0.0;
  std::string description;  // "{0}" is replaced by intextAmount
  int intextAmount = 0;
  float amount = 0.0f;
  PremiumPurchaseType type = PremiumPurchaseType::Chest;
  // Whether the confirmation shows an amount line.
  bool displayAmount = false;
  // Whether a press asks first.
  bool ShowPreview = true;

  engine::Ref<engine::ui::Text> label;
  engine::Ref<ResourceDependentButton> button;
  engine::Ref<engine::ui::Image> spriteToDisplay;

  void ParseFromData(const PremiumPurchaseData& ppd);
  // Gold for an instant income item ("<sprite=0>" and the amount), else the amount rounded.
  std::string GetAmountString() const;
  std::string FormattedDescription() const;

  // "{0}" in `format` replaced by `value`; a text without it is left as it is.
  static std::string FormatWith(const std::string& format, const std::string& value);
};

}  // namespace brimvale
