/*
 * Takes the chest window from a closed chest to its landed pieces. SetupChest places the model,
 * Open starts OpeningSequence, and FinishChest moves on to the next queued chest or hides the
 * window. The isOpening flag is raised when a chest is set up, not when it is tapped, and falls
 * after the last piece; chests arriving in between are queued.
 */
#include "economy/screens/loot_box_display.h"

#include "economy/loot_box_manager.h"
#include "economy/screens/lootbox_output_display.h"
#include "ui/audio/sound_cue.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/ui/button.h"

namespace brimvale {

namespace {
constexpr float kCollectVolume = 0.5f;
}

void LootBoxDisplay::OnCreate() {
  UIWindow::OnCreate();
  BindButtons();
}

// Called from OnCreate and again from SetupChest, because the builder assigns the buttons after
// adding this component. The Connected checks keep a repeat from binding a click twice.
void LootBoxDisplay::BindButtons() {
  if (openButton && !openClick.Connected()) openClick = openButton->onClick.Connect([this] { Open(); });
  if (collectButton && !collectClick.Connected())
    collectClick = collectButton->onClick.Connect([this] { FinishChest(); });
}

void LootBoxDisplay::SetShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

void LootBoxDisplay::ClearPieces() {
  for (auto& piece : currentOutputDisplays)
    if (piece) engine::Destroy(&piece->gameObject());
  currentOutputDisplays.clear();
}

void LootBoxDisplay::ShowChestsOpenedBy(LootBoxManager& chests) {
  chestOpened = chests.BoxOpened.Connect([this](const std::vector<LootBoxOutput>& outputs, const ResolvedLootbox& box) {
    SetupChest(outputs, box);
    Show();
  });
}

void LootBoxDisplay::SetupChest(std::vector<LootBoxOutput> o, const ResolvedLootbox& box) {
  BindButtons();
  if (isOpening) {
    chestQueue.push_back({box, std::move(o)});
    return;
  }
  isOpening = true;
  if (chestObject) engine::Destroy(chestObject.get());
  currentOutputDisplays.clear();
  if (chestHolderAnimator) chestHolderAnimator->SetTrigger("Reset");
  output = std::move(o);
  if (openAudioSource) openAudioSource->SetClip(box.OpenClip);
  chestObject = engine::Resources::Instantiate(box.modelPath, chestParent.get());
  if (chestObject) chestObject->transform().localPosition = glm::vec3(0.0f);
  SetShown(collectButton, false);
  SetShown(openButton, true);
}

void LootBoxDisplay::Open() {
  // A tap while the sequence is still running is ignored, so the pieces cannot be dealt by two
  // routines at once.
  if (opening && !opening->finished) return;
  opening = StartRoutine(OpeningSequence());
}

engine::Routine LootBoxDisplay::OpeningSequence() {
  SetShown(openButton, false);
  SetShown(collectButton, true);
  if (collectButton) collectButton->interactable = false;
  if (chestHolderAnimator) chestHolderAnimator->SetTrigger("Play");
  // The search starts at the chest model, so it finds the model's animator and not the holder's,
  // which received "Play" above.
  engine::Ref<engine::Animator> chestAnimator =
      chestObject ? chestObject->GetComponentInChildren<engine::Animator>(true) : nullptr;
  // A working copy: each piece uses up one spot, while contentPositions stays whole for the next
  // chest.
  std::vector<engine::Ref<engine::GameObject>> spots = contentPositions;
  co_await engine::WaitSeconds(kOpenDelay);

  if (chestAnimator) chestAnimator->SetTrigger("Open");
  if (openAudioSource) openAudioSource->Play();
  co_await engine::WaitSeconds(kRevealDelay);

  while (!output.empty()) {
    // Draws without putting back, so each reward appears once in random order. The result is
    // copied first because the erase below removes its element.
    const int pick = engine::Random::Range(0, static_cast<int>(output.size()));
    const LootBoxOutput result = output[pick];
    output.erase(output.begin() + pick);

    engine::GameObject* spot = nullptr;
    if (!spots.empty()) {  // more pieces than spots: the rest stay where they appear
      const int at = engine::Random::Range(0, static_cast<int>(spots.size()));
      spot = spots[at].get();
      spots.erase(spots.begin() + at);
    }
    if (pieceTemplate)
      if (LootboxOutputDisplay* piece = pieceTemplate(contentParent.get())) {
        // The position must be set before Initialise, which records it as the start of the flight.
        if (orbTransform) piece->transform().SetPosition(orbTransform->transform().position());
        piece->Initialise(result, spot);
        currentOutputDisplays.emplace_back(piece);
      }
    SoundCue::Play("CollectTrinket", chestObject ? chestObject->transform().position() : glm::vec3(0.0f),
                   kCollectVolume);
    // The wait also follows the last piece: with three pieces, Collect unlocks about 1.25 + 0.5 +
    // 3 * 0.66 = 3.73 s after the tap.
    co_await engine::WaitSeconds(kPieceInterval);
  }

  if (collectButton) collectButton->interactable = true;
  isOpening = false;
}

void LootBoxDisplay::FinishChest() {
  if (chestQueue.empty()) {
    Hide();
    return;
  }
  // The cards must be destroyed here, as SetupChest only empties the list. Collect is pressable
  // only after isOpening has fallen, so the next chest is set up at once and not queued again.
  ClearPieces();
  ChestHolder next = std::move(chestQueue.front());
  chestQueue.pop_front();
  SetupChest(std::move(next.Output), next.ChestInfo);
}

void LootBoxDisplay::Hide() {
  UIWindow::Hide();
  if (opening) StopRoutine(opening);
  // Dropping the old routine lets Open start a new one, and clearing isOpening lets the next chest
  // be set up directly.
  opening.reset();
  isOpening = false;
  ClearPieces();
  chestQueue.clear();
}

}  // namespace brimvale
