#pragma once

namespace vorn::save {

class LoadDataWrapper;

// Something that takes its state from the legacy save file once.
class ISaveLoadLegacy {
 public:
  virtual ~ISaveLoadLegacy() = default;
  virtual void LegacyLoad(const LoadDataWrapper& loadedData) = 0;
};

}  // namespace vorn::save
