#pragma once

#include "save/save_controller_remote.h"

namespace vorn::save {

// Save records as the player's user data on the game backend: one entry per data key.
// Keeps nothing between calls; while the player is not signed in every request fails at once.
class SaveControllerRemotePlayfab : public SaveControllerRemote {
 public:
  static constexpr int EntryLimit = 10;

  void LoadSerializedEntry(const std::string& dataKey, OnEntry onFound, OnFail onFail) override;
  void LoadAllSerializedData(OnSerializedData onComplete, OnFail onFail) override;
  int UploadEntryLimit() const override { return EntryLimit; }
  void SaveSerializedData(const RemoteUserSerializedData& userData, OnComplete onComplete,
                          OnFailMessage onFail) override;
  void DeleteData(const std::string& dataKey, OnComplete onComplete, OnFail onFail) override;
  void DeleteAllData(const std::vector<std::string>& allDataKeys, OnComplete onComplete, OnFail onFail) override;
};

}  // namespace vorn::save
