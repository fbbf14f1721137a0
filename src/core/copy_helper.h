#pragma once

#include "core/serialization/serializer.h"

namespace vorn::helper {

// A deep copy through the record's own JSON form, so a copy shares nothing with its source.
class CopyHelper {
 public:
  template <class T>
  static T DeepCopy(const T& value) {
    return vorn::serialization::Serializer::DeepCopy(value);
  }
};

}  // namespace vorn::helper
