/*
 * Turns the gem store's JSON into a list of item settings. Load fetches the text and hands it to
 * Parse; any exception from there becomes a log line and an empty list, so callers of Load need no
 * handling of their own.
 */
#include "store/gem_store_settings.h"

#include <spdlog/spdlog.h>

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources.h"

namespace brimvale {

std::vector<GemStoreItemSetting> GemStoreSettings::Parse(const std::string& text) {
  const auto json = nlohmann::json::parse(text);
  std::vector<GemStoreItemSetting> items;
  const auto& list = json.at("items");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& entry = list[i];
    GemStoreItemSetting item;
    try {
      item.id = entry.at("id").get<std::string>();
      const auto typeName = entry.at("type").get<std::string>();
      const auto type = EnumFromName<PremiumPurchaseType>(typeName);
      // Stops at a name the enum does not know, instead of keeping the default type.
      if (!type) throw std::runtime_error("type: unknown purchase type \"" + typeName + "\"");
      item.type = *type;
      item.image = entry.at("image").get<std::string>();
      item.price = entry.at("price").get<int>();
      // Falls back to the id, so the id must be read first.
      item.label = entry.value("label", item.id);
      item.displayAmount = entry.value("displayAmount", false);
      item.showPreview = entry.value("showPreview", true);
    } catch (const std::exception& e) {
      // Adds the position to the field's message, as in "items[2]: type: ...". One bad entry gives
      // up the whole list, including the items already read.
      throw std::runtime_error("items[" + std::to_string(i) + "]: " + e.what());
    }
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<GemStoreItemSetting> GemStoreSettings::Load() {
  const auto text = engine::Resources::LoadConfig("gem_store");
  if (!text) {
    spdlog::error("assets/config/gem_store.json is missing: the gem store has no items");
    return {};
  }
  try {
    return Parse(*text);
  } catch (const std::exception& e) {
    spdlog::error("assets/config/gem_store.json: {}; the gem store has no items", e.what());
    return {};
  }
}

}  // namespace brimvale
