#pragma once

#include <memory>
#include <string>

#include "core/data/chest_data.h"

namespace engine {
class AudioClip;
}

namespace brimvale {

// A chest record with its sound and model looked up when the data is applied.
struct ResolvedLootbox {
  Lootbox record;
  std::shared_ptr<engine::AudioClip> OpenClip;  // none when the sound id is unknown
  std::string modelPath;                        // "ChestPrefabs/<BoxPrefabID>"
};

}  // namespace brimvale
