#pragma once

#include <stdexcept>
#include <string>

#include "core/serialization/serializer.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace vorn::helper {

// Shipped resources under "Vorn/<TypeName>": settings objects read from assets/config/<TypeName>.json,
// and object templates (the persistent canvases) registered under that path.
class VornResourcesHelper {
 public:
  static constexpr const char* VornRelativeResourcesLocation = "Vorn/";

  static std::string PathFor(const std::string& typeName) { return VornRelativeResourcesLocation + typeName; }

  // T names its resource with `static constexpr const char* ResourceName`.
  template <class T>
  static T LoadObject() {
    return LoadObject<T>(T::ResourceName);
  }
  template <class T>
  static T LoadObject(const std::string& typeName) {
    auto text = engine::Resources::LoadConfig(typeName);
    const std::string file = engine::Resources::ConfigPath(typeName).string();
    if (!text) throw std::runtime_error(file + ": the settings file " + PathFor(typeName) + " is missing");
    return vorn::serialization::Serializer::Deserialize<T>(*text, file);
  }
  // Builds the template registered under Vorn/<TypeName>; null when there is none.
  static engine::GameObject* LoadTemplate(const std::string& typeName) {
    return engine::Resources::Instantiate(PathFor(typeName));
  }
};

}  // namespace vorn::helper
