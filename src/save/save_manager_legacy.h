#pragma once

#include <string>

#include "engine/component.h"

namespace vorn::save {

// Imports the earlier versions' save file once per record, on its first frame: every handler
// that has no record yet takes its state from the old tags. The old file stays as it is.
class SaveManagerLegacy : public engine::Component {
 public:
  static constexpr const char* LegacyFileName = "Brimvale/saveData.txt";

  // Relative to the data directory.
  std::string filename = LegacyFileName;

  static bool LoadingComplete() { return loadingComplete; }
  static void ResetStatics() { loadingComplete = false; }

  void Load();
  void OnStart() override;

 private:
  static bool loadingComplete;
};

}  // namespace vorn::save
