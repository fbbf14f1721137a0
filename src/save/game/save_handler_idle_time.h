#pragma once

#include <string>

#include "save/game/save_data_idle_time.h"
#include "save/save_handler.h"

namespace vorn::save {

// The moment of the last save. Applying it at a scene start is what measures the time away.
class SaveHandlerIdleTime : public SaveHandler<SaveDataIdleTime> {
 public:
  static constexpr const char* Key = "IdleTimeSaveData";
  static constexpr const char* LastSaveLabel = "Last Save";

  std::string DataKey() const override { return Key; }

  // The device culture's general date and time ("G"): short date, then long time.
  static std::string GeneralDateTimeText(const platform::LocalDateTime& dateTime);

 protected:
  void AddToReadableAccountInfo(const SaveDataIdleTime& data,
                                online_services::ReadableAccountInfo& readableAccountInfo) override;
  bool CanCurrentlyReadGameState() override { return true; }
  void ApplyDataToGameState(const SaveDataIdleTime& saveData) override;
  SaveDataIdleTime GetSaveDataFromGameState() override;
  SaveDataIdleTime ResolveDataDesynchronization(
      const SaveDataDesynchronizedInfo<SaveDataIdleTime>& desyncInfo) override {
    return desyncInfo.LocalSaveData;
  }
};

}  // namespace vorn::save
