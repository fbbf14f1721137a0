/*
 * Keeps one flag, whether the player has answered the feedback prompt, in step between
 * FeedbackScreen and the save record. The flag is copied both ways through the screen found at
 * scene load, so apply and capture need that lookup to have succeeded. Merging can turn the local
 * flag on but never off.
 */
#pragma once

#include <string>

#include "engine/object.h"
#include "save/game/save_data_feedback.h"
#include "save/save_handler_brimvale.h"
#include "ui/feedback_screen.h"

namespace brimvale::save {

// The rating prompt is asked once: answered on any device, it stays answered.
class SaveHandlerFeedback : public vorn::save::SaveHandlerBrimvale<SaveDataFeedback> {
 public:
  static constexpr const char* Key = "FeedbackSaveData";

  std::string DataKey() const override { return Key; }

 protected:
  void OnSceneLoaded() override { feedback_ = GetSceneComponent<FeedbackScreen>(); }
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(feedback_); }
  void ApplyDataToGameState(const SaveDataFeedback& saveData) override {
    feedback_->SetFeedbackCompleted(saveData._feedbackCompleted);
  }
  SaveDataFeedback GetSaveDataFromGameState() override {
    SaveDataFeedback data;
    data._feedbackCompleted = feedback_->FeedbackCompleted;
    return data;
  }
  SaveDataFeedback ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataFeedback>& desyncInfo) override {
    // Bound by position, so these names are right only while the struct keeps its members in this
    // order.
    const auto& [local, remote, base] = desyncInfo;
    SaveDataFeedback merged = local;
    // The base counts too: with local and remote false but base true, the result is true.
    merged._feedbackCompleted = local._feedbackCompleted || remote._feedbackCompleted || base._feedbackCompleted;
    return merged;
  }

  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override { return {{"feedbackComplete"}}; }
  SaveDataFeedback GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) override {
    SaveDataFeedback data;
    data._feedbackCompleted = loadedData.LoadData<bool>("feedbackComplete", false);
    return data;
  }

 private:
  engine::Ref<FeedbackScreen> feedback_;
};

}  // namespace brimvale::save
