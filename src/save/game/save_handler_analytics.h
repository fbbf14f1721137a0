/*
 * Carries the analytics switch between the save record and the scene's analytics component. The
 * component is looked up when the scene loads, and applying or reading the switch uses it without
 * a null check, so CanCurrentlyReadGameState has to be true first.
 */
#pragma once

#include <string>

#include "engine/object.h"
#include "online/analytics_initialiser.h"
#include "save/game/save_data_analytics.h"
#include "save/save_handler_brimvale.h"

namespace brimvale::save {

// The analytics switch: a consent given on this device, so this device's copy stands. Off
// for a new player.
class SaveHandlerAnalytics : public vorn::save::SaveHandlerBrimvale<SaveDataAnalytics> {
 public:
  static constexpr const char* Key = "AnalyticsSaveData";

  std::string DataKey() const override { return Key; }

 protected:
  std::optional<SaveDataAnalytics> DefaultData() override { return SaveDataAnalytics{}; }
  void OnSceneLoaded() override { analytics_ = GetSceneComponent<vorn::online_services::AnalyticsInitialiser>(); }
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(analytics_); }
  void ApplyDataToGameState(const SaveDataAnalytics& saveData) override {
    analytics_->SetEnabled(saveData.analyticsEnabled);
  }
  SaveDataAnalytics GetSaveDataFromGameState() override {
    SaveDataAnalytics data;
    data.analyticsEnabled = analytics_->IsEnabled();
    return data;
  }
  // The remote and base copies are ignored even if they are newer, so a conflict cannot turn
  // reporting on here through a choice made on another device.
  SaveDataAnalytics ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataAnalytics>& desyncInfo) override {
    return desyncInfo.LocalSaveData;
  }

  // Has to name the same key that GetDataFromLegacyLoad reads.
  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override { return {{"analyticsEnabled"}}; }
  SaveDataAnalytics GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) override {
    SaveDataAnalytics data;
    // A missing old value reads as false, so consent is not assumed.
    data.analyticsEnabled = loadedData.LoadData<bool>("analyticsEnabled", false);
    return data;
  }

 private:
  engine::Ref<vorn::online_services::AnalyticsInitialiser> analytics_;
};

}  // namespace brimvale::save
