#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace brimvale {

class BattleCreatureBehaviour;
class BattleManager;
class PlayerBattlerBehaviour;

// What the arena answers with besides the blows themselves: each countdown number pops in with
// a tick and "FIGHT!" with a call, a fainting creature thuds and greys as it slumps, the
// continue screen chimes in, the next
// creature arrives with a sparkle, and the special-attack button pings when it fills.
class BattleFeel : public engine::Component {
 public:
  engine::Ref<BattleManager> manager;
  engine::Ref<PlayerBattlerBehaviour> player;

  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Routine Pop(engine::Ref<engine::GameObject> target);
  engine::Routine Fade(engine::Ref<engine::GameObject> model);

  std::vector<engine::Subscription> subscriptions_;
  bool continueShown_ = false;
  bool specialReady_ = false;
};

}  // namespace brimvale
