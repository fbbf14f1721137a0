#pragma once

// Drives one of the game's save handlers directly against real managers in a small scene:
// build, apply, defaults, merge and legacy import, without the whole save manager.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "core/serialization/serializer.h"
#include "engine/engine.h"
#include "platform/legacy_save_file.h"
#include "platform/preferences_store.h"
#include "save/load_data_wrapper.h"
#include "save/save_controller_local_preferences.h"
#include "save/save_data_desynchronized_info.h"
#include "save/save_manager.h"

namespace save_tests {

// The handler H with its game-facing operations opened up for the test.
template <class H>
class HandlerProbe : public H {
 public:
  using H::ApplyDataToGameState;
  using H::CanCurrentlyReadGameState;
  using H::DefaultData;
  using H::GetSaveDataFromGameState;
  using H::ResolveDataDesynchronization;

  HandlerProbe() : store_(std::make_unique<vorn::save::SaveControllerLocalPreferences>()) {
    this->SetSaveController(store_.get());
  }

  // Lets the handler find its managers in the active scene, as at a scene start.
  void AttachToActiveScene() {
    auto* scene = engine::SceneManager::GetActiveScene();
    static_cast<vorn::save::ISaveHandler&>(*this).OnSceneLoaded(
        scene ? vorn::save::SaveManager::SceneComponentsOf(*scene) : vorn::save::ISaveHandler::SceneComponents{});
  }

  // The record as the stores hold it, read back: what a round trip through text gives.
  template <class T>
  static T RoundTrip(const T& record) {
    return vorn::serialization::Serializer::Deserialize<T>(vorn::serialization::Serializer::Serialize(record));
  }

  template <class T>
  T Merge(T local, T remote, T base) {
    return this->ResolveDataDesynchronization(
        vorn::save::SaveDataDesynchronizedInfo<T>(std::move(local), std::move(remote), std::move(base)));
  }

 private:
  std::unique_ptr<vorn::save::SaveControllerLocalPreferences> store_;
};

// The same, with the legacy import opened up as well.
template <class H>
class LegacyHandlerProbe : public HandlerProbe<H> {
 public:
  using H::GetDataFromLegacyLoad;
  using H::GetLegacyDataKeyEvenIfMissingDataEntry;
  using H::LegacySaveDataKeys;
};

// One tag of a legacy file: its value as text and the type it was written with
// (string, int, float, double or bool).
struct LegacyTag {
  std::string tag;
  std::string value;
  std::string type = "string";
};

// A legacy file holding the given tags, as the earlier versions wrote it.
inline vorn::save::LoadDataWrapper LegacyTags(std::initializer_list<LegacyTag> tags) {
  std::string text = std::string(platform::LegacySaveFile::Header) + "\n";
  for (const auto& entry : tags)
    text += platform::LegacySaveFile::Escape(entry.tag) + "\t" + entry.type + "\t" +
            platform::LegacySaveFile::Escape(entry.value) + "\n";
  return vorn::save::LoadDataWrapper(platform::LegacySaveFile::Parse(text));
}

}  // namespace save_tests
