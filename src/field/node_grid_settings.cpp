/*
 * Reads the field's settings and rejects values the grid cannot work with. Load only fetches the
 * text, while Parse decodes and checks it, so text passed straight to Parse meets the same checks.
 * The path travels along as context for the error messages.
 */
#include "field/node_grid_settings.h"

#include <stdexcept>
#include <string>

#include "core/serialization/serializer.h"
#include "engine/resources.h"

namespace brimvale {

NodeGridSettings NodeGridSettings::Load() {
  const std::string name(kConfigName);
  const auto path = engine::Resources::ConfigPath(name).string();
  const auto text = engine::Resources::LoadConfig(name);
  if (!text) throw std::runtime_error(path + ": missing");
  return Parse(*text, path);
}

NodeGridSettings NodeGridSettings::Parse(std::string_view json, std::string_view context) {
  auto settings = vorn::serialization::Serializer::Deserialize<NodeGridSettings>(json, context);
  if (settings.columns < 1)
    throw vorn::serialization::SerializationError(std::string(context), "columns", "needs at least one column");
  // With one row, NodeManager::BuildGrid would compute 0 / 0 for the height of its nodes.
  if (settings.rows < 2)
    throw vorn::serialization::SerializationError(std::string(context), "rows", "needs at least two rows");
  if (settings.baseSpawnDelay <= 0.0f)
    throw vorn::serialization::SerializationError(std::string(context), "baseSpawnDelay", "must be above 0");
  return settings;
}

}  // namespace brimvale
