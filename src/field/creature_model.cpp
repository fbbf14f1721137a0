/*
 * Builds creature models and registers a template for each usable dragon record, so that models
 * can be created later by resource path. Registration reads the dragon data once and fixes each
 * record's element and picture number; building then combines the picture, the element's
 * stylesheet, the animator and the Dragon component into one object. Stylesheets are shared
 * through a cache that lives as long as the program.
 */
#include "core/data/game_data_reader.h"
#include "field/creature_model.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <map>

#include "core/data/progression_manager_data.h"
#include "core/progression/dragon.h"
#include "core/serialization/serializer.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "field/random_idle.h"

namespace brimvale {

// Clamps to the drawn pictures 0 to 4, so kind 7 gives kind_4.svg and kind -1 gives kind_0.svg.
std::string CreatureModel::SpritePath(int kind) {
  return "art/creatures/kind_" + std::to_string(std::clamp(kind, 0, kArtKinds - 1)) + ".svg";
}

// The assets root is part of the key, so a different root gets its own entries. A missing file is
// logged once, since the failed read is cached too. Entries are never erased and map nodes do not
// move, so the returned reference stays valid.
const std::string& CreatureModel::Palette(ElementType element) {
  static std::map<std::string, std::string> cache;
  const std::string root = engine::Resources::AssetsRoot().string();
  const std::string key = root + "/" + EnumToString(element);
  auto it = cache.find(key);
  if (it == cache.end()) {
    const auto path = engine::Resources::AssetsRoot() / "art/creatures" / ("palette_" + EnumToString(element) + ".css");
    auto css = engine::Resources::ReadFile(path);
    if (!css) spdlog::error("{}: missing", path.string());
    it = cache.emplace(key, css.value_or("")).first;
  }
  return it->second;
}

// The object starts inactive so that its components are filled in before it is shown; the caller
// activates it. The animator's address is handed to Dragon after more components were added, which
// relies on AddComponent leaving earlier ones in place.
engine::GameObject* CreatureModel::Build(engine::GameObject* parent, ElementType element, int kind) {
  engine::GameObject* object =
      engine::CreateGameObject(EnumToString(element) + std::to_string(kind), parent, false);
  auto& model = object->AddComponent<CreatureModel>();
  model.element = element;
  model.kind = kind;
  auto& sprite = object->AddComponent<engine::SpriteRenderer>();
  sprite.sprite = SpritePath(kind);
  sprite.stylesheet = Palette(element);
  sprite.size = glm::vec2(kSize);
  sprite.sortingOrder = kSortingOrder;
  auto& animator = object->AddComponent<engine::Animator>();
  animator.SetBool("Idle", true);
  object->AddComponent<RandomIdle>().idleStateCount = kIdleStates;
  engine::GameObject* holder = engine::CreateGameObject(Dragon::kParticleHolderName, object);
  auto& dragon = object->AddComponent<Dragon>();
  dragon.PowerLevelParticleHolder = holder;
  dragon.anim = &animator;
  return object;
}

void CreatureModel::RegisterDragonTemplates() {
  if (!engine::Resources::LoadTextAsset("DragonData")) {
    spdlog::error("{}: missing", GameDataReader::DisplayPath("DragonData"));
    return;
  }
  const auto data = GameDataReader::Read<ProgressionManagerData>("DragonData");
  std::map<int, int> kindsSoFar;
  for (const DragonData& d : data.Dragons) {
    const auto element = EnumFromInt<ElementType>(d.ElementID);
    if (!element) continue;  // the data importer reports it
    // Counts within one element: records with elements 0, 0, 1, 0 get kinds 0, 1, 0, 2. Reordering
    // the data therefore changes which picture a dragon gets.
    const int kind = kindsSoFar[d.ElementID]++;
    // Element and kind are captured by value because the template runs after this loop and its
    // data are gone.
    engine::Resources::RegisterTemplate("Dragons/" + d.DragonID, [type = *element, kind](engine::GameObject* parent) {
      return Build(parent, type, kind);
    });
  }
}

}  // namespace brimvale
