#pragma once

#include <array>

#include "save/serializable_date_time.h"

namespace vorn::save {

// The three copies of a record that a handler merges when two devices diverged.
template <class T>
class SaveDataDesynchronizedInfo {
 public:
  SaveDataDesynchronizedInfo(T local, T remote, T base)
      : LocalSaveData(std::move(local)), RemoteSaveData(std::move(remote)), BaseRemoteData(std::move(base)) {}

  T LocalSaveData;
  T RemoteSaveData;
  // This device's last submitted copy, taken from the remote record's history.
  T BaseRemoteData;

  std::array<const T*, 3> SaveDatas() const { return {&LocalSaveData, &RemoteSaveData, &BaseRemoteData}; }

  // The latest by build time; on a tie the earliest of local, remote, base.
  const T& GetMostRecentSubmittedData() const {
    const T* latest = &LocalSaveData;
    for (const T* candidate : SaveDatas())
      if (CompareDates(candidate->LastSaveDateTime(), latest->LastSaveDateTime()) > 0) latest = candidate;
    return *latest;
  }
};

}  // namespace vorn::save
