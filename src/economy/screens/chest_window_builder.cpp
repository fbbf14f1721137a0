/*
 * Assembles the chest window and fills in the fields that LootBoxDisplay works through. The chest
 * hangs inside a holder that shakes on "Play", while the pieces and their landing spots share a
 * separate parent added later. BuildPiece is handed over as a function, because the cards are made
 * one at a time while a chest opens. The shake takes its length from the display's own open delay,
 * so both stay in step when that delay changes.
 */
#include "economy/screens/chest_window_builder.h"

#include "economy/screens/economy_look.h"
#include "economy/screens/loot_box_display.h"
#include "economy/screens/lootbox_output_display.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/audio/game_audio_mixer.h"
#include "ui/windows/ui_look.h"

namespace brimvale {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

constexpr glm::vec2 kChestAt{0.0f, 286.0f};
constexpr glm::vec2 kPieceSize{232.0f, 262.0f};
// Three columns by two rows give the six landing spots. Columns are 250 apart for cards 232 wide
// and rows 264 apart for cards 262 high, so landed cards do not overlap.
constexpr float kSpotColumns[] = {-250.0f, 0.0f, 250.0f};
constexpr float kSpotRows[] = {-96.0f, -360.0f};

// The chest trembles harder and harder while it waits to burst open.
engine::AnimationCurve ShakeCurve(float length) {
  engine::AnimationCurve curve;
  curve.AddKey(0.0f, 0.0f);
  const int swings = 14;
  // Each key flips sign and grows. With a length of 1.25, the first swing comes at about 0.086 s
  // with strength 0.257 and the fourteenth at 1.2 s with strength -1; the last 4% of the time
  // brings the holder back to rest.
  for (int i = 1; i <= swings; ++i) {
    const float t = length * 0.96f * static_cast<float>(i) / swings;
    const float strength = 0.2f + 0.8f * static_cast<float>(i) / swings;
    curve.AddKey(t, i % 2 == 0 ? -strength : strength);
  }
  curve.AddKey(length, 0.0f);
  return curve;
}

void GiveHolderItsMotions(engine::Animator& animator, float length) {
  using engine::MotionDrive;
  // Start from an empty list, so the holder has just the motions added here. Two of them share the
  // "Play" trigger and run together.
  animator.ClearMotions();
  animator.AddMotion({"Play", MotionDrive::OnTrigger, ShakeCurve(length), {16.0f, 0.0f, 0.0f}, 0.0f, {}});
  // A slow swell under the shaking, let go just before the lid pops.
  animator.AddMotion({"Play", MotionDrive::OnTrigger,
                      engine::AnimationCurve{{0.0f, 0.0f}, {length * 0.9f, 1.0f}, {length, 0.0f}},
                      {0.0f, 6.0f, 0.0f}, 0.0f, {0.08f, 0.08f, 0.0f}});
  // Nothing to undo on a reset: the holder is back at rest once its motions end. Taking the
  // trigger keeps it from lingering.
  animator.AddMotion({"Reset", MotionDrive::OnTrigger, engine::AnimationCurve::Constant(0.0f, 0.01f, 0.0f), {},
                      0.0f, {}});
}

}  // namespace

LootboxOutputDisplay* ChestWindowBuilder::BuildPiece(GameObject* parent) {
  // The card is put together inactive and switched on at the end, once its labels and icon are in
  // place.
  GameObject* piece = UiLook::MakeChild(parent, "Piece", false);
  UiLook::AddRect(piece, kPieceSize);
  auto& back = piece->AddComponent<ui::Image>();
  back.sprite = "art/ui/card.svg";
  // Cards fly across the window, so their background must not catch pointer input.
  back.raycastTarget = false;
  auto& display = piece->AddComponent<LootboxOutputDisplay>();
  // The default of 1 would keep the card at full size; 0.3 lets it grow on its way to the spot.
  display.launchScale = 0.3f;
  auto& icon = UiLook::AddImage(piece, "Icon", "", {80.0f, 80.0f}, {0.0f, 82.0f});
  icon.preserveAspect = true;
  display.trinketIcon = &icon;
  // What the pieces are for, so a reward is more than a picture and a number.
  display.nameLabel =
      &UiLook::AddLabel(piece, "Name", "", 28.0f, {216.0f, 116.0f}, {0.0f, -16.0f}, EconomyLook::kSoftText);
  display.countLabel =
      &UiLook::AddLabel(piece, "Count", "", 44.0f, {190.0f, 48.0f}, {0.0f, -102.0f}, UiLook::kFrameLine, true);
  piece->SetActive(true);
  return &display;
}

LootBoxDisplay& ChestWindowBuilder::Build(GameObject* canvas) {
  const auto built = EconomyLook::BuildWindow<LootBoxDisplay>(canvas, "ChestWindow", "Trinket Chest");
  GameObject* frame = built.frame;
  LootBoxDisplay& window = *built.window;

  GameObject* holder = UiLook::MakeChild(frame, "ChestHolder");
  UiLook::AddRect(holder, {420.0f, 420.0f}, kChestAt);
  auto& holderAnimator = holder->AddComponent<engine::Animator>();
  // The shake lasts exactly as long as OpeningSequence waits before it triggers the lid.
  GiveHolderItsMotions(holderAnimator, static_cast<float>(LootBoxDisplay::kOpenDelay));
  window.chestHolderAnimator = &holderAnimator;
  // The model goes into this child of the holder, so it inherits the shake while its own animator
  // plays the pop separately.
  GameObject* chestSpot = UiLook::MakeChild(holder, "ChestParent");
  UiLook::AddRect(chestSpot, {420.0f, 420.0f});
  window.chestParent = chestSpot;
  auto& sound = chestSpot->AddComponent<engine::AudioSource>();
  sound.outputAudioMixerGroup = GameAudioMixer::Effects();
  window.openAudioSource = &sound;

  GameObject* orb = UiLook::MakeChild(frame, "Orb");
  // An empty marker with no image: OpeningSequence reads its position as the launch point of the
  // pieces, 30 units below the chest's centre.
  UiLook::AddRect(orb, {10.0f, 10.0f}, kChestAt + glm::vec2(0.0f, -30.0f));
  window.orbTransform = orb;

  // Drawn after the chest, so the pieces fly over it.
  GameObject* pieces = UiLook::MakeChild(frame, "Pieces");
  UiLook::AddRect(pieces, {820.0f, 1200.0f});
  window.contentParent = pieces;
  window.pieceTemplate = BuildPiece;
  // The spots must have the same parent as the pieces, since LootboxOutputDisplay moves a piece
  // between local positions. Their order is free, because the opening picks among them at random.
  for (float y : kSpotRows)
    for (float x : kSpotColumns) {
      GameObject* spot = UiLook::MakeChild(pieces, "LandingSpot");
      UiLook::AddRect(spot, kPieceSize, {x, y});
      window.contentPositions.emplace_back(spot);
    }

  auto& open = UiLook::AddButton(frame, "OpenButton", "Open", {0.0f, -230.0f}, "art/ui/button_green.svg",
                                 {460.0f, 150.0f});
  EconomyLook::ButtonLabel(open).fontSize = 64.0f;
  window.openButton = &open;
  auto& collect = UiLook::AddButton(frame, "CollectButton", "Collect", {0.0f, -572.0f}, "art/ui/button_green.svg",
                                    {420.0f, 130.0f});
  EconomyLook::ButtonLabel(collect).fontSize = 54.0f;
  // The button is already visible while the pieces fly out but cannot be pressed yet; this tint
  // shows it as waiting.
  collect.disabledTint = {0.75f, 0.75f, 0.75f, 0.6f};
  collect.gameObject().SetActive(false);
  window.collectButton = &collect;
  return window;
}

}  // namespace brimvale
