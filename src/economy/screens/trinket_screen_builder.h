#pragma once

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace brimvale {

class TrinketDisplay;
class TrinketEquipScreen;
class UIWindow;

// The trinket screen: three slots on top, the collection of unlocked trinkets in a scrolling
// grid, and the grey icons of the trinkets still locked.
class TrinketScreenBuilder {
 public:
  // Built active, so the screen sets its cards up when the scene starts and then hides.
  static TrinketEquipScreen& Build(engine::GameObject* canvas);

  // One card (the screen's card template, also used for the slots); `slot` picks the slot
  // card's wording.
  static TrinketDisplay* BuildCard(engine::GameObject* parent, bool slot);
  // A grey trinket icon with a lock.
  static engine::ui::Image* BuildLockedIcon(engine::GameObject* parent);
};

}  // namespace brimvale
