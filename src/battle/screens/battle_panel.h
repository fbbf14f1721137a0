#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace brimvale {

class BattlePlanner;
class LoadoutDisplay;
class OpponentPreview;
struct Tamer;

// The battle zone's panel on the field: the offered opponent's name and creatures, the place
// in the league, the decline and request buttons, the hint, and the daily gold rush button.
class BattlePanel : public engine::Component {
 public:
  engine::Ref<BattlePlanner> planner;
  engine::Ref<engine::GameObject> battleReadyUI;
  engine::Ref<engine::GameObject> battleUnavailableUI;
  std::vector<engine::Ref<OpponentPreview>> opponentPreviews;
  engine::Ref<engine::ui::Text> opponentName;
  engine::Ref<engine::ui::Button> battleRequestButton;
  engine::Ref<engine::ui::Button> declineButton;
  engine::Ref<engine::GameObject> battleHint;
  engine::Ref<engine::ui::Button> dailyBattleButton;
  engine::Ref<engine::ui::Image> leagueIcon;
  engine::Ref<engine::ui::Text> leagueLabel;
  engine::Ref<LoadoutDisplay> loadout;

  struct Parts {
    BattlePanel* panel = nullptr;
    engine::Ref<engine::ui::Button> decline;
    engine::Ref<engine::ui::Button> request;
    engine::Ref<engine::ui::Button> dailyBattle;
    // The league badge: tapping it opens the league table.
    engine::Ref<engine::ui::Button> league;
    // The player's trinket strip: tapping it opens the trinkets.
    engine::Ref<LoadoutDisplay> loadout;
  };
  // The panel over the battle zone at `at` (canvas units), listening to `planner`.
  static Parts Build(engine::GameObject* canvas, glm::vec2 at, BattlePlanner& planner);

  void OnStart() override;

 private:
  void ShowOffer(const Tamer* tamer);
  void ShowLeague();
  engine::Routine ShowHint();

  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace brimvale
