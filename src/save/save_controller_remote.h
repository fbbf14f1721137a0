#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/serialization/serializer.h"
#include "online/remote_user_serialized_data.h"

namespace vorn::save {

// The player's online copy of the save records. Every operation is asynchronous and ends with
// at most one of its two callbacks. Exactly one concrete kind is registered
// (REGISTER_IMPLEMENTATION(SaveControllerRemote, ...)).
class SaveControllerRemote {
 public:
  using RemoteUserSerializedData = online_services::RemoteUserSerializedData;
  using OnComplete = std::function<void()>;
  using OnFail = std::function<void()>;
  using OnFailMessage = std::function<void(const std::string&)>;
  using OnSerializedData = std::function<void(const RemoteUserSerializedData&)>;
  using OnEntry = std::function<void(const std::string&)>;

  virtual ~SaveControllerRemote() = default;

  // Nothing is called when the key is absent. A text that is not a T counts as a failure.
  template <class T>
  void Load(const std::string& dataKey, std::function<void(const T&)> onComplete, OnFail onFail) {
    LoadSerializedEntry(
        dataKey,
        [onComplete = std::move(onComplete), onFail](const std::string& text) {
          std::optional<T> value;
          try {
            value = serialization::Serializer::Deserialize<T>(text);
          } catch (const serialization::SerializationError&) {
            if (onFail) onFail();
            return;
          }
          if (onComplete) onComplete(*value);
        },
        onFail);
  }
  virtual void LoadSerializedEntry(const std::string& dataKey, OnEntry onFound, OnFail onFail) = 0;
  virtual void LoadAllSerializedData(OnSerializedData onComplete, OnFail onFail) = 0;
  // The most records one write may carry.
  virtual int UploadEntryLimit() const = 0;
  // A null value removes the key.
  template <class T>
  void Save(const std::string& dataKey, const T* value, OnComplete onComplete, OnFailMessage onFail) {
    std::optional<std::string> text;
    if (value) text = serialization::Serializer::Serialize(*value);
    SaveSerializedData(RemoteUserSerializedData(RemoteUserSerializedData::Entries{{dataKey, std::move(text)}}), std::move(onComplete),
                       std::move(onFail));
  }
  // Either callback may be absent.
  virtual void SaveSerializedData(const RemoteUserSerializedData& userData, OnComplete onComplete,
                                  OnFailMessage onFail) = 0;
  virtual void DeleteData(const std::string& dataKey, OnComplete onComplete, OnFail onFail) = 0;
  virtual void DeleteAllData(const std::vector<std::string>& allDataKeys, OnComplete onComplete, OnFail onFail) = 0;
};

}  // namespace vorn::save
