#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "economy/loot_box_output.h"
#include "economy/resolved_lootbox.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "ui/windows/ui_window.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
struct RoutineState;
}  // namespace engine
namespace engine::ui {
class Button;
}

namespace brimvale {

class LootboxOutputDisplay;

// The chest window: shows a closed chest, opens it on a tap and lets the pieces fly out; a
// chest opened meanwhile waits in the queue.
class LootBoxManager;

class LootBoxDisplay : public UIWindow {
 public:
  using PieceTemplate = std::function<LootboxOutputDisplay*(engine::GameObject* parent)>;

  struct ChestHolder {
    ResolvedLootbox ChestInfo;
    std::vector<LootBoxOutput> Output;
  };

  static constexpr double kOpenDelay = 1.25;
  static constexpr double kRevealDelay = 0.5;
  static constexpr double kPieceInterval = 0.66;

  engine::Ref<engine::GameObject> chestParent;
  engine::Ref<engine::Animator> chestHolderAnimator;
  engine::Ref<engine::GameObject> orbTransform;
  engine::Ref<engine::GameObject> contentParent;
  std::vector<engine::Ref<engine::GameObject>> contentPositions;
  PieceTemplate pieceTemplate;
  engine::Ref<engine::ui::Button> collectButton;
  engine::Ref<engine::ui::Button> openButton;
  engine::Ref<engine::AudioSource> openAudioSource;

  // Shows every chest the manager opens from now on.
  void ShowChestsOpenedBy(LootBoxManager& chests);
  void SetupChest(std::vector<LootBoxOutput> o, const ResolvedLootbox& box);
  void Open();
  void FinishChest();
  // Closing stops the opening and forgets the queue; the pieces were granted already.
  void Hide() override;

  bool IsOpening() const { return isOpening; }
  std::size_t QueuedChests() const { return chestQueue.size(); }
  const std::vector<engine::Ref<LootboxOutputDisplay>>& CurrentOutputDisplays() const { return currentOutputDisplays; }
  engine::GameObject* ChestObject() const { return chestObject.get(); }

  void OnCreate() override;

 private:
  engine::Routine OpeningSequence();
  void BindButtons();
  void ClearPieces();
  static void SetShown(const engine::Ref<engine::ui::Button>& button, bool shown);

  std::vector<LootBoxOutput> output;
  std::vector<engine::Ref<LootboxOutputDisplay>> currentOutputDisplays;
  bool isOpening = false;
  engine::Ref<engine::GameObject> chestObject;
  std::deque<ChestHolder> chestQueue;
  std::shared_ptr<engine::RoutineState> opening;
  engine::Subscription chestOpened;
  engine::Subscription openClick;
  engine::Subscription collectClick;
};

}  // namespace brimvale
