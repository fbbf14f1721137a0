#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "economy/trinket_manager.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace brimvale {

// The player's side of the battle panel: their name and the trinkets they take into a battle,
// one picture per slot, with a marker while a newly found trinket waits to be looked at.
class LoadoutDisplay : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Image>> equippedTrinketPreviews;
  engine::Ref<engine::ui::Text> playerNameDisplay;
  engine::Ref<engine::GameObject> newTrinketIndicator;
  // Tapping the strip; the marker goes once the player has come to look.
  engine::Ref<engine::ui::Button> openButton;

  // One entry per slot, null for an empty one.
  void UpdatePreviews(const TrinketManager::EquippedSlots& currentlyEquipped);

  // The strip at `position` under `parent`, showing `playerName`.
  static LoadoutDisplay& Build(engine::GameObject* parent, glm::vec2 position, const std::string& playerName);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Listen();

  std::vector<engine::Subscription> subscriptions_;
  engine::Subscription openClicked_;
};

}  // namespace brimvale
