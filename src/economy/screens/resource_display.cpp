#include "economy/screens/resource_display.h"

#include "economy/resource_manager.h"
#include "engine/ui/text.h"

namespace brimvale {

void ResourceDisplay::OnStart() {
  if (auto* manager = ResourceManager::Instance())
    resources = manager->OnResourceUpdate.Connect([this] { Refresh(); });
  Refresh();
}

void ResourceDisplay::Refresh() {
  const auto* manager = ResourceManager::Instance();
  if (!manager) return;
  const std::string text = ResourceManager::CurrencyToString(manager->GetAmount(toDisplay));
  if (plainLabel) plainLabel->text = text;
  if (richLabel) richLabel->text = text;
}

}  // namespace brimvale
