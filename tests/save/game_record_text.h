#pragma once

// The stored text of the game's records as the record tests compare it: a fixed build time,
// the envelope that time gives, and records moved to another build time.

#include <string>

#include "core/serialization/serializer.h"
#include "platform/tamper_resistant_clock.h"
#include "save/serializable_date_time.h"

namespace save_tests {

constexpr platform::LocalDateTime kRecordBuiltAt{2021, 3, 5, 14, 2, 9};

// A record's text up to its own members, for one built at kRecordBuiltAt and never saved.
inline const std::string kFreshEnvelope =
    "{\"SaveToRemote\":false,"
    "\"serializableDateTime\":{\"year\":2021,\"month\":3,\"day\":5,\"hour\":14,\"minute\":2,\"second\":9},"
    "\"saveDataHistory\":{\"serializableHistory\":{}},"
    "\"lastSaveDeviceId\":null,\"lastSavePlayerId\":null,\"version\":0.0";

template <class T>
T BuiltAt(T record, platform::LocalDateTime when) {
  record.SetSerializableDateTime(vorn::save::SerializableDateTime(when));
  return record;
}

// What "{}" reads as, written again: the record's default construction when nothing is lost.
template <class T>
std::string TextOfEmptyObjectRead() {
  return vorn::serialization::Serializer::Serialize(vorn::serialization::Serializer::Deserialize<T>("{}"));
}

}  // namespace save_tests
