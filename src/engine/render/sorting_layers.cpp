/*
 * Holds one list of layer names shared by the whole process and turns a name into its index there.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::string>& List() {
  static std::vector<std::string> names{"Background", SortingLayers::kDefault, "Foreground", SortingLayers::kOverlay};
  return names;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
  // Drops "Overlay" wherever the caller put it, so the one appended below is the only one and
  // ranks last.
  std::erase(names, std::string(kOverlay));
  if (std::find(names.begin(), names.end(), kDefault) == names.end()) names.insert(names.begin(), kDefault);
  names.emplace_back(kOverlay);
  List() = std::move(names);
}

const std::vector<std::string>& SortingLayers::Names() { return List(); }

int SortingLayers::Rank(const std::string& name) {
  const auto& names = List();
  auto it = std::find(names.begin(), names.end(), name);
  // Cannot miss: the initial list and Set both make sure "Default" is present.
  if (it == names.end()) it = std::find(names.begin(), names.end(), kDefault);
  return static_cast<int>(it - names.begin());
}

}  // namespace engine
