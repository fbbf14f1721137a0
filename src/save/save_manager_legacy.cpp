/*
 * Carries old save data into the current handlers. On start it gathers loaders from the save
 * handlers first, then from the active scene's live objects, and offers each the parsed file. The
 * completion flag is static, so it outlives the component until the static reset clears it.
 */
#include "save/save_manager_legacy.h"

#include <spdlog/spdlog.h>

#include <typeinfo>
#include <vector>

#include "core/serialization/serializer.h"
#include "engine/engine.h"
#include "engine/run_on_load.h"
#include "platform/data_directory.h"
#include "platform/legacy_save_file.h"
#include "save/i_save_load_legacy.h"
#include "save/load_data_wrapper.h"
#include "save/save_manager.h"

namespace vorn::save {

bool SaveManagerLegacy::loadingComplete = false;

namespace {

void CollectLoaders(const engine::GameObject& object, std::vector<ISaveLoadLegacy*>& out) {
  // A dead object ends the walk here, so its whole subtree is skipped, live children included.
  if (!object.IsAlive()) return;
  for (const auto& component : object.components())
    if (component->IsAlive())
      if (auto* loader = dynamic_cast<ISaveLoadLegacy*>(component.get())) out.push_back(loader);
  for (const auto& child : object.children()) CollectLoaders(*child, out);
}

}  // namespace

void SaveManagerLegacy::OnStart() { Load(); }

void SaveManagerLegacy::Load() {
  std::vector<ISaveLoadLegacy*> loaders;
  for (const auto& handler : SaveManager::SaveHandlers())
    if (auto* loader = dynamic_cast<ISaveLoadLegacy*>(handler.get())) loaders.push_back(loader);
  if (auto* scene = engine::SceneManager::GetActiveScene())
    for (const auto& root : scene->rootObjects()) CollectLoaders(*root, loaders);

  if (auto file = platform::LegacySaveFile::Load(platform::DataDirectory::Get() / filename)) {
    const LoadDataWrapper loadedData(std::move(*file));
    // The try sits inside the loop, so a loader that throws is logged and the ones after it still
    // run.
    for (ISaveLoadLegacy* loader : loaders) {
      try {
        loader->LegacyLoad(loadedData);
      } catch (const std::exception& error) {
        spdlog::error("Exception caught whilst loading: {}", serialization::ReadableTypeName(typeid(*loader)));
        spdlog::error("{}", serialization::ReadableTypeName(typeid(error)));
        spdlog::error("{}", error.what());
      }
    }
  }
  // Set even when no file was found or a loader threw: it means the attempt is over, not that data
  // was imported.
  loadingComplete = true;
}

}  // namespace vorn::save

ENGINE_STATIC_RESET("SaveManagerLegacy", [] { vorn::save::SaveManagerLegacy::ResetStatics(); })
