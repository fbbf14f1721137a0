#pragma once

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace brimvale {

// A chest as the chest window shows it. It stays closed until its animator is told "Open";
// then it swaps to the open art with a pop and lights a glow behind itself.
class ChestModel : public engine::Component {
 public:
  static constexpr const char* kOpenTrigger = "Open";
  static constexpr const char* kPopTrigger = "Pop";
  // The shipped models, registered as "ChestPrefabs/<id>".
  static constexpr std::array<const char*, 3> kModelIds{"ChestSmall", "ChestMedium", "ChestLarge"};
  static constexpr float kGlowFadeSeconds = 0.35f;

  std::string closedSprite;
  std::string openSprite;
  engine::Ref<engine::ui::Image> body;
  engine::Ref<engine::ui::Image> glow;
  engine::Ref<engine::Animator> animator;

  bool IsOpen() const { return open; }

  void OnUpdate() override;

  // Registers every shipped model under the chest models' folder; safe to repeat.
  static void RegisterTemplates();
  // A model of the chest art "art/chests/<id>.svg" and its "_open" twin, inactive.
  static engine::GameObject* Build(engine::GameObject* parent, const std::string& id);

 private:
  void Reveal();

  bool open = false;
  float openTime = 0.0f;
};

}  // namespace brimvale
