/*
 * Fills a store item from its data entry and turns its numbers into display text.
 * FormattedDescription and GetAmountString read the fields ParseFromData overwrites, so they show
 * the data's values once it has run.
 */
#include "store/screens/premium_purchase.h"

#include <cmath>

#include "economy/resource_manager.h"
#include "engine/ui/text.h"

namespace brimvale {

std::string PremiumPurchase::FormatWith(const std::string& format, const std::string& value) {
  std::string text = format;
  // The search resumes behind the inserted text, so a value that itself holds "{0}" cannot make
  // the loop run for ever.
  for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
    text.replace(at, 3, value);
  return text;
}

void PremiumPurchase::ParseFromData(const PremiumPurchaseData& ppd) {
  id = ppd.ID;
  intextAmount = ppd.IntextAmount;
  // The label is formatted once here, whereas the description keeps its "{0}" until
  // FormattedDescription is called.
  if (label) label->text = FormatWith(ppd.Label, std::to_string(ppd.IntextAmount));
  description = ppd.Description;
  cost = ppd.GemCost;
  amount = ppd.Amount;
}

std::string PremiumPurchase::FormattedDescription() const {
  return FormatWith(description, std::to_string(intextAmount));
}

std::string PremiumPurchase::GetAmountString() const {
  if (type == PremiumPurchaseType::InstantIncome) {
    const auto* resources = ResourceManager::Instance();
    const double gold = resources ? resources->GetOutputForSeconds(amount) : 0.0;
    return "<sprite=0>" + ResourceManager::CurrencyToString(gold);
  }
  return std::to_string(static_cast<long long>(std::lround(amount)));
}

}  // namespace brimvale
