#pragma once

#include <string>

#include "core/serialization/serialization_error.h"

namespace vorn::save {

class SaveControllerLocal;

// A stored record that no longer reads is moved aside under its key + ".unreadable" (a number
// added when that name is taken), so nothing of it is lost, and its key counts as empty.
// The game never deletes or uploads what is kept aside.
class UnreadableSaveRecord {
 public:
  static constexpr const char* Suffix = ".unreadable";

  // Returns the key the text now lives under.
  static std::string SetAside(SaveControllerLocal& store, const std::string& dataKey, const std::string& text,
                              const serialization::SerializationError& error);
};

}  // namespace vorn::save
