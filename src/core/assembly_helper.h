#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/implementation_registry.h"

namespace vorn::helper {

// One new instance of every implementation of T; implementations register themselves with
// REGISTER_IMPLEMENTATION(T, Impl) beside their definition.
class AssemblyHelper {
 public:
  template <class T>
  static std::vector<std::unique_ptr<T>> CreateInstancesOf() {
    return engine::ImplementationRegistry<T>::CreateAll();
  }
  template <class T>
  static std::vector<std::string> GetConcreteDerivedTypes() {
    std::vector<std::string> names;
    for (const auto& entry : engine::ImplementationRegistry<T>::All()) names.push_back(entry.name);
    return names;
  }
};

}  // namespace vorn::helper
