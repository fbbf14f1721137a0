/*
 * Forwards the save-store calls to the one shared preferences store and keeps no state of its own.
 * An open batch therefore belongs to that store, and another instance would see it through
 * InBatch. Retries and notices go through the recovery helper instead.
 */
#include "save/save_controller_local_preferences.h"

#include "engine/implementation_registry.h"
#include "platform/preferences_recovery.h"
#include "platform/preferences_store.h"

namespace vorn::save {

platform::PreferencesStore& SaveControllerLocalPreferences::Store() { return platform::PreferencesStore::Shared(); }

std::string SaveControllerLocalPreferences::LoadSerializedData(const std::string& dataKey) {
  // An absent key reads the same as a stored empty text; HasData is what tells the two apart.
  return Store().GetOr(dataKey, "");
}

void SaveControllerLocalPreferences::Save(const std::string& dataKey, const std::string& serializedData) {
  Store().Set(dataKey, serializedData);
}

bool SaveControllerLocalPreferences::HasData(const std::string& dataKey) { return Store().Has(dataKey); }

void SaveControllerLocalPreferences::DeleteData(const std::string& dataKey) { Store().Delete(dataKey); }

void SaveControllerLocalPreferences::DeleteAllData(const std::vector<std::string>& dataKeys) {
  // Hands over the whole list in one call, in place of the base class's loop of single deletions.
  Store().DeleteAll(dataKeys);
}

std::vector<std::string> SaveControllerLocalPreferences::AllKeys() { return Store().Keys(); }

void SaveControllerLocalPreferences::BeginBatch() { Store().Begin(); }
void SaveControllerLocalPreferences::CommitBatch() { Store().Commit(); }
void SaveControllerLocalPreferences::RollbackBatch() { Store().Rollback(); }
bool SaveControllerLocalPreferences::InBatch() const { return Store().InTransaction(); }
bool SaveControllerLocalPreferences::TryToPersist() { return platform::PreferencesRecovery::TryToPersist(Store()); }
std::optional<std::string> SaveControllerLocalPreferences::TakeNotice() {
  return platform::PreferencesRecovery::TakeNotice();
}

REGISTER_IMPLEMENTATION(SaveControllerLocal, SaveControllerLocalPreferences)

}  // namespace vorn::save
