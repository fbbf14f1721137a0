/*
 * Computes the field's income per second from the resource and trinket managers and writes it to
 * the label. Starting runs one update, so the label does not wait for a later frame.
 */
#include "scenes/field_hud_income_display.h"

#include "economy/resource_manager.h"
#include "economy/trinket_manager.h"
#include "engine/ui/text.h"

namespace brimvale {

double FieldHudIncomeDisplay::CurrentIncome() {
  const auto* resources = ResourceManager::Instance();
  if (!resources) return 0.0;
  const auto* trinkets = TrinketManager::Instance();
  // Without a trinket manager the bonus is 0. Base 100, Earnings 0.5 and multiplier 2 give 100 x
  // 1.5 x 2 = 300.
  const double earnings = trinkets ? trinkets->CheckStat(TrinketModifier::Earnings) : 0.0;
  // As a creature pays: base income x (1 + Earnings) x IncomeMultiplier.
  return resources->CurrentIncomePerSecond * (1.0 + earnings) * resources->IncomeMultiplier();
}

void FieldHudIncomeDisplay::OnStart() { OnUpdate(); }

void FieldHudIncomeDisplay::OnUpdate() {
  const double income = CurrentIncome();
  // shown_ starts at -1.0, so a first income of 0 is still written. With no label it stays
  // unchanged, so the text is written once a label is set.
  if (income == shown_ || !label) return;
  shown_ = income;
  label->text = ResourceManager::CurrencyToString(income) + "/s";
}

}  // namespace brimvale
