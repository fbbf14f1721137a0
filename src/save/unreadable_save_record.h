#pragma once

#include <string>

#include "core/serialization/serialization_error.h"

namespace vorn::save {

class SaveControllerLocal;

// A stored record that no longer reads is moved aside under its key + ".unreadable" (a number
// added when that name is taken), so nothing of it is lost, and its key counts as empty.
// The game never uploads what is kept aside, and deletes it only when the player deletes their data.
class UnreadableSaveRecord {
 public:
  static constexpr const char* Suffix = ".unreadable";

  // Returns the key the text now lives under.
  static std::string SetAside(SaveControllerLocal& store, const std::string& dataKey, const std::string& text,
                              const serialization::SerializationError& error);
  // Whether `storedKey` is one of the copies set aside for `dataKey`.
  static bool IsSetAsideCopyOf(const std::string& storedKey, const std::string& dataKey);
};

}  // namespace vorn::save
