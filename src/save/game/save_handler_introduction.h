/*
 * Carries one flag, whether the introduction is complete, between IntroductionBehaviour and the
 * save record. Apply works on the component found at scene load, while capture asks a static
 * method and does not touch introduction_. A merge can set the local flag but not clear it.
 */
#pragma once

#include <string>

#include "engine/object.h"
#include "field/screens/introduction_behaviour.h"
#include "save/game/save_data_introduction.h"
#include "save/save_handler_brimvale.h"

namespace brimvale::save {

// Whether the introduction has been seen. Once seen on any device it stays seen.
class SaveHandlerIntroduction : public vorn::save::SaveHandlerBrimvale<SaveDataIntroduction> {
 public:
  static constexpr const char* Key = "IntroductionSaveData";

  std::string DataKey() const override { return Key; }

 protected:
  // Does not depend on introduction_, so a default record is available before a scene has been
  // loaded.
  std::optional<SaveDataIntroduction> DefaultData() override { return SaveDataIntroduction{}; }
  void OnSceneLoaded() override { introduction_ = GetSceneComponent<IntroductionBehaviour>(); }
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(introduction_); }
  // A saved false leaves the dialogue as it is: it never brings back one already seen.
  void ApplyDataToGameState(const SaveDataIntroduction& saveData) override {
    if (saveData._hasCompleted) introduction_->SetComplete(true);
  }
  SaveDataIntroduction GetSaveDataFromGameState() override {
    SaveDataIntroduction data;
    data._hasCompleted = IntroductionBehaviour::IntroCompleted();
    return data;
  }
  SaveDataIntroduction ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataIntroduction>& desyncInfo) override {
    SaveDataIntroduction merged = desyncInfo.LocalSaveData;
    // The base is left out: one true copy is enough for true, and two false copies stay false.
    merged._hasCompleted = desyncInfo.LocalSaveData._hasCompleted || desyncInfo.RemoteSaveData._hasCompleted;
    return merged;
  }

  // The same key as in GetDataFromLegacyLoad; the two must change together.
  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override { return {{"introComplete"}}; }
  SaveDataIntroduction GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loadedData) override {
    SaveDataIntroduction data;
    data._hasCompleted = loadedData.LoadData<bool>("introComplete", false);
    return data;
  }

 private:
  engine::Ref<IntroductionBehaviour> introduction_;
};

}  // namespace brimvale::save
