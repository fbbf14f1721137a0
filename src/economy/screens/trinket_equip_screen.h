/*
 * Declares the screen that lists trinkets and puts them into slots. The public fields are its
 * wiring and must be filled before OnStart, which reads the templates, parents and slot cards.
 * Whether an equip is under way rests on currentlyEquipping alone.
 */
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "economy/trinket.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace brimvale {

class TrinketDisplay;

// The trinket screen: the collection, the grey icons of locked trinkets and the three slots.
class TrinketEquipScreen : public engine::Component {
 public:
  using CardTemplate = std::function<TrinketDisplay*(engine::GameObject* parent)>;
  using IconTemplate = std::function<engine::ui::Image*(engine::GameObject* parent)>;

  engine::Ref<engine::GameObject> trinketCollectionParent;
  engine::Ref<engine::GameObject> missingParent;
  // An empty template, or one that returns null, makes OnStart skip that card.
  CardTemplate cardTemplate;
  IconTemplate lockedIconTemplate;
  // The index is the slot number handed to the manager, so the order here matters.
  std::array<engine::Ref<TrinketDisplay>, 3> slotDisplays;
  std::vector<engine::Ref<engine::GameObject>> equipPrompts;

  bool Equipping() const { return currentlyEquipping != nullptr; }
  const std::vector<engine::Ref<TrinketDisplay>>& Displays() const { return displays; }

  void StartEquip(std::shared_ptr<Trinket> t);
  void CompleteEquip(TrinketDisplay& slot);
  void StopEquip();
  void ForceLayoutRebuild();
  void DeselectTrinketDisplay();

  void OnStart() override;
  void OnEnable() override;
  // Closing the screen drops an open menu and a half-done equip.
  void OnDisable() override;

 private:
  void EndEquip();
  void ShowPrompts(bool shown);

  // Collection cards only; the slot cards are not in this list.
  std::vector<engine::Ref<TrinketDisplay>> displays;
  std::shared_ptr<Trinket> currentlyEquipping;
  std::vector<engine::Subscription> lockedIconUpdates;
  engine::Subscription slotChanges;
};

}  // namespace brimvale
