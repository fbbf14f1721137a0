/*
 * Finds stored records that their save handlers cannot read, by letting each registered handler
 * load its own record from memory. A handler can show trouble in two ways, by returning false or
 * by writing under a set-aside key, and either one marks the record. The caller's map is only
 * read, whatever the handler writes or deletes.
 */
#include "kill_soak/record_readback.h"

#include <memory>

#include "engine/implementation_registry.h"
#include "save/i_save_handler.h"
#include "save/save_controller_local.h"
#include "save/unreadable_save_record.h"

namespace kill_soak {

namespace {

// The stored values in memory. A handler that cannot read its record sets the text aside;
// that write is what shows the record is unreadable.
class SnapshotStore : public vorn::save::SaveControllerLocal {
 public:
  explicit SnapshotStore(const std::map<std::string, std::string>& values) : values_(values) {}

  std::string LoadSerializedData(const std::string& dataKey) override {
    const auto it = values_.find(dataKey);
    return it == values_.end() ? std::string() : it->second;
  }
  void Save(const std::string& dataKey, const std::string& serializedData) override {
    // The flag stays set even if the handler deletes or overwrites the key later.
    if (IsSetAsideKey(dataKey)) setAside_ = true;
    values_[dataKey] = serializedData;
  }
  using SaveControllerLocal::Save;
  bool HasData(const std::string& dataKey) override { return values_.contains(dataKey); }
  void DeleteData(const std::string& dataKey) override { values_.erase(dataKey); }

  bool setAside() const { return setAside_; }

 private:
  std::map<std::string, std::string> values_;
  bool setAside_ = false;
};

}  // namespace

bool IsSetAsideKey(const std::string& key) {
  // Matches the suffix anywhere in the key, so a key with more text after it counts too.
  return key.find(vorn::save::UnreadableSaveRecord::Suffix) != std::string::npos;
}

std::vector<UnreadableRecord> FindUnreadableRecords(const std::map<std::string, std::string>& stored) {
  std::vector<UnreadableRecord> unreadable;
  for (const auto& entry : engine::ImplementationRegistry<vorn::save::ISaveHandler>::All()) {
    auto handler = entry.create();
    const auto it = stored.find(handler->DataKey());
    if (it == stored.end()) continue;
    // A fresh store for each handler, holding just its record, so one bad record cannot mark the
    // next as set aside.
    SnapshotStore store(std::map<std::string, std::string>{{it->first, it->second}});
    handler->SetSaveController(&store);
    std::unique_ptr<vorn::save::SaveDataEnvelope> record;
    if (!handler->TryGetDeserializedDataFromSave(record) || store.setAside())
      unreadable.push_back({it->first, it->second});
  }
  return unreadable;
}

}  // namespace kill_soak
