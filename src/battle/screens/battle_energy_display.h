#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace brimvale {

class UIPopup;

// The row of battle tokens: each slot's fill covers the part of its token still missing.
class BattleEnergyDisplay : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Image>> tokenTimers;
  // Optional: time to the next token ("4:05"), empty at full energy.
  engine::Ref<engine::ui::Text> nextTokenLabel;

  void OnUpdate() override;

  // A row of `slots` tokens with their fills, under a canvas object.
  static BattleEnergyDisplay& Build(engine::GameObject* parent, int slots, float tokenSize = 72.0f);
  // The popup shown when a battle needs more tokens than the player has: a token row, the
  // time to the next token, a free-token button (returned through `freeTokenButton`) and OK.
  static UIPopup& BuildInsufficientEnergyPopup(engine::GameObject* canvas, int slots,
                                               engine::Ref<engine::Component>* freeTokenButton = nullptr);
  // "m:ss" below an hour, else "h:mm:ss".
  static std::string CountdownText(int seconds);
};

}  // namespace brimvale
