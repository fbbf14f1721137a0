/*
 * Reads the target-practice settings and rejects values a round cannot run with. Load fetches the
 * config text and hands it to Parse, which deserializes it and then checks the rules one after
 * another. The first broken rule throws, so a caller gets either a fully checked record or an
 * exception.
 */
#include "minigame/minigame_settings.h"

#include <stdexcept>
#include <string>

#include "core/serialization/serializer.h"
#include "engine/resources.h"

namespace brimvale {

namespace {

// The condition states what must hold, so a NaN, which fails every such comparison, is refused as
// well.
void Require(bool ok, std::string_view context, const char* member, const char* problem) {
  if (!ok) throw vorn::serialization::SerializationError(std::string(context), member, problem);
}

}  // namespace

std::vector<BattleReward> MinigameSettings::PotentialRewards() const {
  std::vector<BattleReward> rewards;
  // Keeps the configured order. Parse does not require any rewards, so the result may be empty.
  for (const Reward& r : potentialRewards) rewards.push_back(r.ToReward());
  return rewards;
}

MinigameSettings MinigameSettings::Load() {
  const std::string name(kConfigName);
  const auto path = engine::Resources::ConfigPath(name).string();
  const auto text = engine::Resources::LoadConfig(name);
  if (!text) throw std::runtime_error(path + ": missing");
  // The path serves as context, so errors from parsing name the file too.
  return Parse(*text, path);
}

MinigameSettings MinigameSettings::Parse(std::string_view json, std::string_view context) {
  auto s = vorn::serialization::Serializer::Deserialize<MinigameSettings>(json, context);
  Require(s.gameTime > 0.0f, context, "gameTime", "must be above 0");
  Require(s.respawnDelay >= 0.0f, context, "respawnDelay", "must not be negative");
  Require(s.launchVelocity > 0.0f, context, "launchVelocity", "must be above 0");
  Require(s.linePointCount >= 2, context, "linePointCount", "needs at least two points");
  Require(s.planeDistance > 0.0f, context, "planeDistance", "must be above 0");
  Require(s.shotDelay >= 0.0f, context, "shotDelay", "must not be negative");
  Require(s.cooldown >= 0.0f, context, "cooldown", "must not be negative");
  // The tally divides by it; a step of no points would pay everything for nothing.
  Require(s.rewardInterval > 0.0f, context, "rewardInterval", "must be above 0");
  Require(s.tallyFillTime > 0.0f, context, "tallyFillTime", "must be above 0");
  Require(!s.targets.empty(), context, "targets", "needs at least the starting target");
  for (const Target& t : s.targets) {
    Require(t.scale > 0.0f, context, "targets.scale", "must be above 0");
    // A target without moveTo may have any lerpTime, as it has no path to walk.
    Require(!t.moveTo || t.lerpTime > 0.0f, context, "targets.lerpTime", "must be above 0 for a moving target");
  }
  return s;
}

}  // namespace brimvale
