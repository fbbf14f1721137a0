#pragma once

#include <spdlog/spdlog.h>

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/serialization/serializer.h"

namespace vorn::save {

// The device's store of save records, one JSON text per data key. Exactly one concrete kind
// is registered (REGISTER_IMPLEMENTATION(SaveControllerLocal, ...)).
class SaveControllerLocal {
 public:
  virtual ~SaveControllerLocal() = default;

  // Throws the serializer's error for text that is not a T, and for an absent key (read as "").
  template <class T>
  T Load(const std::string& dataKey) {
    return DeserializeData<T>(LoadSerializedData(dataKey));
  }
  template <class T>
  void Save(const std::string& dataKey, const T& saveData) {
    Save(dataKey, serialization::Serializer::Serialize(saveData));
  }
  template <class T>
  T DeserializeData(const std::string& serializedData) {
    return serialization::Serializer::Deserialize<T>(serializedData, "save record " + ReadableName<T>());
  }

  // The stored text, or "" when the key is absent.
  virtual std::string LoadSerializedData(const std::string& dataKey) = 0;
  virtual void Save(const std::string& dataKey, const std::string& serializedData) = 0;
  virtual bool HasData(const std::string& dataKey) = 0;
  // Removing a key that is not there does nothing.
  virtual void DeleteData(const std::string& dataKey) = 0;
  virtual void DeleteAllData(const std::vector<std::string>& dataKeys) {
    for (const auto& key : dataKeys) DeleteData(key);
  }
  // Every key held, records or not; a store that cannot list its keys gives none.
  virtual std::vector<std::string> AllKeys() { return {}; }

  // Writes between BeginBatch and CommitBatch land together or not at all; a store without
  // transactions writes at once. No nesting: see LocalSaveBatch.
  virtual void BeginBatch() {}
  virtual void CommitBatch() {}
  virtual void RollbackBatch() {}
  virtual bool InBatch() const { return false; }

  // A store that could not reach its file tries again; true when what it holds is kept.
  virtual bool TryToPersist() { return true; }
  // What the player should be told about the store, once.
  virtual std::optional<std::string> TakeNotice() { return std::nullopt; }

 private:
  template <class T>
  static std::string ReadableName() {
    return serialization::ReadableTypeName(typeid(T));
  }
};

// One pass of writes as a unit: rolled back unless committed. Inside a batch already open it
// joins that one.
class LocalSaveBatch {
 public:
  explicit LocalSaveBatch(SaveControllerLocal& store) : store_(store), owns_(!store.InBatch()) {
    if (owns_) store_.BeginBatch();
  }
  ~LocalSaveBatch() {
    if (!owns_ || done_) return;
    try {
      store_.RollbackBatch();
    } catch (const std::exception& error) {
      spdlog::error("Rolling back a save pass failed: {}", error.what());
    }
  }
  LocalSaveBatch(const LocalSaveBatch&) = delete;
  LocalSaveBatch& operator=(const LocalSaveBatch&) = delete;

  void Commit() {
    if (owns_ && !done_) store_.CommitBatch();
    done_ = true;
  }

 private:
  SaveControllerLocal& store_;
  bool owns_;
  bool done_ = false;
};

}  // namespace vorn::save
