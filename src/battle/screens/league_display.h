#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "battle/tamer.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace brimvale {

class TamerDisplay;
namespace leagues {
struct LeagueDivisionInfo;
}

// The league table: every tamer of the player's league with the player's own row slotted in at
// their place, scrolled so the player's row sits mid-screen. Past the last league's top the
// table gives way to a coming-soon banner.
class LeagueDisplay : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> currentRankIcon;
  engine::Ref<engine::ui::Text> currentRankLabel;
  engine::Ref<engine::ui::RectTransform> rankingsParent;
  Tamer player;
  engine::Ref<TamerDisplay> playerDisplay;
  engine::Ref<engine::GameObject> comingSoonBanner;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  std::vector<engine::Ref<TamerDisplay>> tamerDisplays;

  // The place shown on tamer row `row` when the player stands `playerRanking` places from the top.
  static int PlaceOfRow(int row, int playerRanking) { return row < playerRanking ? row + 1 : row + 2; }

  void UpdateDisplay(int playerRanking, const leagues::LeagueDivisionInfo& ldi);
  // Scrolls the list so `target` (a row of it) is centred.
  void SnapTo(engine::ui::RectTransform& target);

  void OnEnable() override;
  void OnDisable() override;

  // The window under `canvas`, hidden until opened.
  static LeagueDisplay& Build(engine::GameObject* canvas);

 private:
  void ShowCurrentLeague();

  engine::Subscription leagueChanged_;
};

}  // namespace brimvale
