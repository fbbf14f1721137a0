/*
 * Loads the splash settings from a named config and deserializes them; a missing config is logged
 * as a warning and gives the defaults, so the caller gets usable settings.
 */
#include "ui/transitions/splash_settings.h"

#include <spdlog/spdlog.h>

#include "core/serialization/serializer.h"
#include "engine/resources.h"

namespace brimvale {

SplashSettings SplashSettings::Load() {
  const auto text = engine::Resources::LoadConfig(ConfigName);
  if (!text) {
    spdlog::warn("{} is missing; the splash shows no tips", engine::Resources::ConfigPath(ConfigName).string());
    return {};
  }
  return vorn::serialization::Serializer::Deserialize<SplashSettings>(
      *text, engine::Resources::ConfigPath(ConfigName).string());
}

}  // namespace brimvale
