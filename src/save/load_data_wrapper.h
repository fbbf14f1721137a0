#pragma once

#include <string>
#include <utility>

#include "platform/legacy_save_file.h"

namespace vorn::save {

// The loaded legacy save file, as the handlers read it.
class LoadDataWrapper {
 public:
  explicit LoadDataWrapper(platform::LegacySaveFile file) : file_(std::move(file)) {}

  bool HasTag(const std::string& tag) const { return file_.HasTag(tag); }

  // The tag's value as T when the tag exists, else the default. A value of another kind
  // throws platform::LegacySaveFileError.
  template <class T>
  T LoadData(const std::string& tag, T defaultValue) const {
    return HasTag(tag) ? file_.Read<T>(tag) : std::move(defaultValue);
  }

  const platform::LegacySaveFile& File() const { return file_; }

 private:
  platform::LegacySaveFile file_;
};

}  // namespace vorn::save
