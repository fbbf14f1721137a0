/*
 * Reads the links from the JSON config, logging a failure instead of passing it on, so callers get
 * a GameLinks either way.
 */
#include "ui/effects/game_links.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/resources.h"

namespace brimvale {

GameLinks GameLinks::Load() {
  GameLinks links;
  const auto text = engine::Resources::LoadConfig("links");
  if (!text) {
    spdlog::error("assets/config/links.json is missing: the game's links open nothing");
    return links;
  }
  try {
    const auto json = nlohmann::json::parse(*text);
    // A missing key or a value that is not a string throws; a link read before that keeps its
    // value.
    links.communityLink = json.at("communityLink").get<std::string>();
    links.playStoreLink = json.at("playStoreLink").get<std::string>();
  } catch (const std::exception& e) {
    spdlog::error("assets/config/links.json: {}", e.what());
  }
  return links;
}

}  // namespace brimvale
