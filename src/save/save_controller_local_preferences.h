/*
 * Declares a stateless adapter: its overrides all work on the store that the private accessor
 * returns, so instances are interchangeable.
 */
#pragma once

#include "save/save_controller_local.h"

namespace platform {
class PreferencesStore;
}

namespace vorn::save {

// Save records in the device's preferences store, one preference per data key; nothing else.
class SaveControllerLocalPreferences : public SaveControllerLocal {
 public:
  std::string LoadSerializedData(const std::string& dataKey) override;
  // On its own this override would hide the base's typed Save template; the using-declaration
  // below keeps both callable on this class.
  void Save(const std::string& dataKey, const std::string& serializedData) override;
  using SaveControllerLocal::Save;
  bool HasData(const std::string& dataKey) override;
  void DeleteData(const std::string& dataKey) override;
  void DeleteAllData(const std::vector<std::string>& dataKeys) override;
  std::vector<std::string> AllKeys() override;

  void BeginBatch() override;
  void CommitBatch() override;
  void RollbackBatch() override;
  bool InBatch() const override;
  bool TryToPersist() override;
  std::optional<std::string> TakeNotice() override;

 private:
  // Returned by reference and not owned here.
  static platform::PreferencesStore& Store();
};

}  // namespace vorn::save
