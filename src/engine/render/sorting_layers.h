#pragma once

#include <string>
#include <vector>

namespace engine {

// Named drawing layers, drawn in list order; "Overlay" always draws above the rest.
// A name that is not in the list draws with "Default".
class SortingLayers {
 public:
  static constexpr const char* kDefault = "Default";
  static constexpr const char* kOverlay = "Overlay";

  static int Rank(const std::string& name);
  // Replaces the list; "Default" and "Overlay" are added when missing.
  static void Set(std::vector<std::string> names);
  static const std::vector<std::string>& Names();
};

}  // namespace engine
