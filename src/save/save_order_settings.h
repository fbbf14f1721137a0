#pragma once

#include <string>
#include <vector>

namespace vorn::save {

// The shipped order in which the save handlers run ("Vorn/SaveOrderSettings"): their
// registered class names. A handler that is not named is not used.
struct SaveOrderSettings {
  static constexpr const char* ResourceName = "SaveOrderSettings";

  std::vector<std::string> saveHandlerTypesOrder;

  template <class V>
  void Fields(V& v) {
    v("saveHandlerTypesOrder", saveHandlerTypesOrder);
  }
};

}  // namespace vorn::save
