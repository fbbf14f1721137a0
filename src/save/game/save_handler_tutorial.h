#pragma once

#include <string>

#include "engine/object.h"
#include "field/tutorial_manager.h"
#include "save/game/save_data_tutorial.h"
#include "save/save_handler_brimvale.h"

namespace brimvale::save {

// How far the player is through the tutorial. The copy that got further wins.
class SaveHandlerTutorial : public vorn::save::SaveHandlerBrimvale<SaveDataTutorial> {
 public:
  static constexpr const char* Key = "TutorialSaveData";

  std::string DataKey() const override { return Key; }

  // The earlier versions' tutorial had other steps: nothing of it carries over, and the
  // player meets the current tutorial as it stands.
  void LegacyLoad(const vorn::save::LoadDataWrapper&) override {}

 protected:
  void OnSceneLoaded() override { tutorial_ = TutorialManager::instance(); }
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(tutorial_); }
  void ApplyDataToGameState(const SaveDataTutorial& saveData) override;
  SaveDataTutorial GetSaveDataFromGameState() override;
  SaveDataTutorial ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataTutorial>& desyncInfo) override;

  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override { return {{"tutorialInfo"}}; }
  // Never imported (see LegacyLoad): a player who has not started.
  SaveDataTutorial GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper&) override { return {}; }

 private:
  engine::Ref<TutorialManager> tutorial_;
};

}  // namespace brimvale::save
