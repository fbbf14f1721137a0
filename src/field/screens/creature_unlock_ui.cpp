/*
 * Celebrates a new highest creature level with a popup holding the creature's picture, its stats
 * and the egg of its element. Subscriptions to the max-level statistic of each element type lead
 * to OnCreatureUnlock, which builds both models, fills the labels, picks the sounds, tints the
 * glow and starts the PopIn routine. The models supply the pictures: ShowPortrait copies a sprite
 * to the canvas and turns the world renderers off. The component sits on a holder object above the
 * popup, so it can go on listening while the popup is hidden. Pausing drops the subscriptions and
 * resuming restores them after a delay.
 */
#include "field/screens/creature_unlock_ui.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "core/progression/dragon.h"
#include "core/progression/dragon_gold_data.h"
#include "core/progression/dragon_helper.h"
#include "core/progression/progression_data.h"
#include "core/set_timer.h"
#include "economy/resource_manager.h"
#include "core/stat_tracking.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "field/tutorial_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/windows/ui_look.h"
#include "ui/windows/ui_popup.h"

namespace brimvale {

namespace {

// The key is built from the enum's text, so changing that text changes which statistic the popup
// listens to. A type called Fire would give "MaxFireCreatureLevel".
std::string MaxLevelStat(ElementType type) { return "Max" + std::string(EnumToString(type)) + "CreatureLevel"; }

glm::vec4 ToVec(const ColorRgba& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

void CreatureUnlockUI::OnStart() {
  if (display) {
    // Hidden before listening: hiding at start is not the player closing the popup, and
    // would finish a saved "Unlock" step the player never did.
    display->Hide();
    popupClosed = display->extraCloseAction.Connect([] {
      if (auto* tutorial = TutorialManager::instance()) tutorial->TryComplete("Unlock");
    });
  }
  if (continueButton)
    continueClick = continueButton->onClick.Connect([this] {
      if (display) display->Hide();
    });
  SubscribeToStatEvents();
}

// The flag turns a second call into a no-op, which matters because both OnStart and the resume
// timer come here. Without a StatTracking instance it stays false, so a later call can still
// subscribe.
void CreatureUnlockUI::SubscribeToStatEvents() {
  if (isSubscribedToStatEvents) return;
  auto* stats = StatTracking::Instance();
  if (!stats) return;
  std::size_t i = 0;
  for (ElementType type : EnumValues<ElementType>()) {
    statEvents[i++] = stats->SubscribeToStatChangeEvent(
        MaxLevelStat(type), [this, type](double level) { OnCreatureUnlock(level, type); });
  }
  isSubscribedToStatEvents = true;
}

void CreatureUnlockUI::UnsubscribeFromStatEvents() {
  if (!isSubscribedToStatEvents) return;
  for (auto& subscription : statEvents) subscription.Disconnect();
  isSubscribedToStatEvents = false;
}

void CreatureUnlockUI::OnApplicationPause(bool paused) {
  if (paused) {
    UnsubscribeFromStatEvents();
    return;
  }
  // Statistics restored or synchronised while resuming must not open the popup.
  engine::Ref<CreatureUnlockUI> self(this);
  vorn::general::SetTimer::StartTimer(kResubscribeDelay, [self] {
    if (self) self->SubscribeToStatEvents();
  });
}

void CreatureUnlockUI::OnCreatureUnlock(double levelValue, ElementType type) {
  // A currentMax of -1 means no level has been seen yet: the first report is stored as a starting
  // point and no popup opens.
  if (currentMax == -1.0) {
    currentMax = levelValue;
    return;
  }
  // The last unlock's models go first. Clearing the references as well keeps PopIn and the next
  // call from finding an old model if a new one cannot be built.
  if (creature) engine::Destroy(creature.get());
  if (egg) engine::Destroy(egg.get());
  creature.reset();
  egg.reset();
  currentMax = levelValue;

  const ProgressionData* progression = ProgressionData::Instance();
  if (!progression) {
    spdlog::error("Creature unlock popup needs the creature progression");
    return;
  }
  const int level = static_cast<int>(levelValue);
  // The rest works with two numbers: the id looks up names, models, DPS and HP, while the level
  // itself gives the gold income.
  const int id = progression->GetIDFromLevel(level, type);
  spdlog::debug("Progression completed: {} {:02d}_Merge", EnumToString(type), level);

  const CreatureInfo& info = progression->GetObjectForLevel(id, type);
  if (creatureParentObject) {
    creature = ShowModel(creatureParentObject.get(), id, type, creaturePortrait);
    // Taken before PopIn starts scaling, so it is the model's own size.
    if (creature) finalScale = creature->transform().localScale;
  }
  if (nameLabel) nameLabel->text = progression->GetShownName(id, type);
  if (descriptionLabel) descriptionLabel->text = info.Description;
  if (typeIcon) typeIcon->sprite = DragonHelper::GetMedalIconForElement(type);
  WriteStats(id, type, level, dpsLabel, hpLabel, goldLabel);

  if (display) display->Show();
  if (eggParentObject) egg = ShowModel(eggParentObject.get(), progression->GetIDFromLevel(0, type), type, eggPortrait);

  tadaSound = "UnlockChime";
  // Odd levels use MergeDino and even ones MergeDragon: level 3 gives 3 % 2 = 1 and so MergeDino.
  dragonSound = static_cast<long long>(currentMax) % 2 != 0 ? "MergeDino" : "MergeDragon";
  if (auto* audio = vorn::ui::AudioManager::Instance()) {
    if (tadaAudio) tadaAudio->SetClip(audio->GetClip(tadaSound));
    if (dragonAudio) dragonAudio->SetClip(audio->GetClip(dragonSound));
  }

  if (unlockParticles) {
    const glm::vec4 colour = ToVec(DragonHelper::GetColorForElement(type));
    // Only the colour is replaced. The alpha stays, so the 0.85 that Build gives the glow is kept.
    for (auto* effect : unlockParticles->GetComponentsInChildren<engine::ParticleSystem>(true))
      effect->startColor = glm::vec4(glm::vec3(colour), effect->startColor.a);
    for (auto* glow : unlockParticles->GetComponentsInChildren<engine::ui::Image>(true))
      glow->color = glm::vec4(glm::vec3(colour), glow->color.a);
  }

  // A second unlock during the animation would otherwise leave two routines writing the same
  // scale.
  if (popIn) StopRoutine(popIn);
  if (isActiveAndEnabled()) popIn = StartRoutine(PopIn());
}

engine::GameObject* CreatureUnlockUI::ShowModel(engine::GameObject* parent, int id, ElementType type,
                                             const engine::Ref<engine::ui::Image>& portrait) {
  const ProgressionData* progression = ProgressionData::Instance();
  if (!progression || !parent) return nullptr;
  const std::string& path = progression->GetObjectForLevel(id, type).ModelTemplate;
  engine::GameObject* model = engine::Resources::InstantiateInactive(path, parent);
  if (!model) {
    spdlog::error("No creature model registered under \"{}\"", path);
    return nullptr;
  }
  model->transform().localPosition = glm::vec3(0.0f);
  model->SetActive(true);
  // Background effects only: the foreground ones would cover the picture.
  if (auto* dragon = model->GetComponent<Dragon>()) dragon->SetUpPowerLevelParticles(id, type, false);
  // Comes after the particle set-up, so that effects switched on there are turned off as well.
  ShowPortrait(portrait, model);
  return model;
}

void CreatureUnlockUI::WriteStats(int id, ElementType type, int level, const engine::Ref<engine::ui::Text>& dps,
                                  const engine::Ref<engine::ui::Text>& hp, const engine::Ref<engine::ui::Text>& gold) {
  const ProgressionData* progression = ProgressionData::Instance();
  if (!progression) return;
  if (dps) dps->text = ResourceManager::CurrencyToString(progression->GetDPSForID(type, id));
  // nearbyint rounds halves to the even neighbour in the default mode: 12.5 becomes 12 and 13.5
  // becomes 14.
  if (hp) hp->text = ResourceManager::CurrencyToString(std::nearbyint(progression->GetHPForID(type, id)));
  if (gold) gold->text = ResourceManager::CurrencyToString(CreatureIncomeForLevel(level));
}

void CreatureUnlockUI::ShowPortrait(const engine::Ref<engine::ui::Image>& portrait, engine::GameObject* model) {
  // The model's own sprites would draw in the world, behind every canvas.
  bool pictured = false;
  // The first sprite found becomes the portrait and the others are just turned off. A model
  // without sprites leaves the previous picture in place.
  for (auto* sprite : model->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    if (portrait && !pictured) {
      portrait->sprite = sprite->sprite;
      portrait->stylesheet = sprite->stylesheet;
      portrait->preserveAspect = true;
      pictured = true;
    }
    sprite->SetEnabled(false);
  }
  // Effects draw in the world, behind every canvas: the canvas glow stands in for them.
  for (auto* effect : model->GetComponentsInChildren<engine::ParticleSystem>(true)) effect->SetEnabled(false);
}

engine::Routine CreatureUnlockUI::PopIn() {
  PlaySound(tadaAudio);
  const float duration = std::max(scaleCurve.duration(), rotationSpeedCurve.duration());
  float t = 0.0f;
  bool roared = false;
  while (t < duration) {
    const float scale = scaleCurve.Evaluate(t);
    if (creaturePortrait) creaturePortrait->transform().localScale = glm::vec3(scale);
    if (creature) {
      // Scaled from the stored size rather than the current one, which would multiply up frame
      // after frame.
      creature->transform().localScale = finalScale * scale;
      // The curve gives degrees per second. At 720 and a frame of 1/60 s the model turns 12
      // degrees; with Build's curve, falling to 0 over 0.55 s, the whole turn is about 198
      // degrees.
      creature->transform().localRotation =
          glm::angleAxis(glm::radians(rotationSpeedCurve.Evaluate(t) * engine::Time::deltaTime()), glm::vec3(0, 1, 0)) *
          creature->transform().localRotation;
    }
    // With Build's 0.55 s scale curve the roar starts at about 0.275 s.
    if (!roared && t >= scaleCurve.duration() * 0.5f) {
      PlaySound(dragonAudio);
      roared = true;
    }
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
  }
  // The loop ends before evaluating the final time, so the full size is set here exactly.
  if (creaturePortrait) creaturePortrait->transform().localScale = glm::vec3(1.0f);
  if (creature) creature->transform().localScale = finalScale;
  // Covers a loop that ended before the halfway check could pass, such as empty curves or one
  // frame of 0.6 s straight after the first.
  if (!roared) PlaySound(dragonAudio);
}

void CreatureUnlockUI::PlaySound(const engine::Ref<engine::AudioSource>& source) {
  if (source && source->clip()) source->Play();
}

// The new labels are returned through the three reference arguments. The x positions are fixed at
// 250 apart, so cards wider than that overlap; the 220 used by Build leaves gaps of 30.
void CreatureUnlockUI::BuildStatCards(engine::GameObject* panel, float y, glm::vec2 cardSize,
                                      engine::Ref<engine::ui::Text>& dps, engine::Ref<engine::ui::Text>& hp,
                                      engine::Ref<engine::ui::Text>& gold) {
  struct StatSpot {
    const char* name;
    const char* icon;
    const char* caption;
    float x;
    engine::Ref<engine::ui::Text>* label;
  };
  const StatSpot stats[] = {{"Dps", "art/icons/attack_boost.svg", "DPS", -250.0f, &dps},
                            {"Hp", "art/icons/hp_boost.svg", "HP", 0.0f, &hp},
                            {"Gold", "art/icons/gold.svg", "Gold/s", 250.0f, &gold}};
  // Offset of the two rows from the card's centre: a height of 170 puts icon and caption 34 above
  // and the value 34 below.
  const float half = cardSize.y * 0.2f;
  for (const auto& s : stats) {
    engine::GameObject* card = UiLook::MakeChild(panel, s.name);
    UiLook::AddRect(card, cardSize, {s.x, y});
    card->AddComponent<engine::ui::Image>().sprite = "art/ui/card.svg";
    UiLook::AddImage(card, "Icon", s.icon, glm::vec2(cardSize.y * 0.38f), {-60.0f, half});
    UiLook::AddLabel(card, "Caption", s.caption, 30.0f, {110.0f, 50.0f}, {35.0f, half}, UiLook::kFrameLine);
    *s.label = &UiLook::AddLabel(card, "Value", "", 46.0f, {200.0f, 70.0f}, {0.0f, -half}, UiLook::kFrameLine, true);
  }
}

CreatureUnlockUI& CreatureUnlockUI::Build(engine::GameObject* canvas) {
  // Kept inactive until everything is wired, so that OnStart finds the popup and the button when
  // the holder is activated at the end.
  engine::GameObject* holder = UiLook::MakeChild(canvas, "CreatureUnlock", false);
  UiLook::AddStretched(holder);
  auto& ui = holder->AddComponent<CreatureUnlockUI>();
  ui.currentMax = 0.0;  // the first new level of a session is celebrated too
  ui.scaleCurve = engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 6.0f}, {0.35f, 1.15f, 0.0f, 0.0f}, {0.55f, 1.0f, 0.0f, 0.0f}});
  ui.rotationSpeedCurve = engine::AnimationCurve::Linear(0.0f, 720.0f, 0.55f, 0.0f);

  engine::GameObject* root = UiLook::BuildPopup(holder, "CreatureUnlockPopup", "New dragon!", "", false);
  auto& popup = root->AddComponent<UIPopup>();
  ui.display = &popup;
  engine::GameObject* panel = root->FindChild("Panel");
  panel->GetComponent<engine::ui::RectTransform>()->sizeDelta = {860.0f, 1180.0f};
  panel->FindChild("Title")->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0.0f, 500.0f});
  panel->FindChild("Body")->SetActive(false);

  engine::GameObject* glow = UiLook::MakeChild(panel, "UnlockGlow");
  UiLook::AddRect(glow, {560.0f, 560.0f}, {0.0f, 200.0f});
  auto& glowImage = glow->AddComponent<engine::ui::Image>();
  glowImage.sprite = "art/effects/aura.svg";
  glowImage.color = {1.0f, 1.0f, 1.0f, 0.85f};
  glowImage.raycastTarget = false;
  ui.unlockParticles = glow;

  engine::GameObject* creatureSpot = UiLook::MakeChild(panel, "CreatureParent");
  UiLook::AddRect(creatureSpot, {400.0f, 400.0f}, {0.0f, 200.0f});
  ui.creatureParentObject = creatureSpot;
  ui.creaturePortrait = &UiLook::AddImage(creatureSpot, "Portrait", "", {400.0f, 400.0f});
  engine::GameObject* eggSpot = UiLook::MakeChild(panel, "EggParent");
  UiLook::AddRect(eggSpot, {150.0f, 150.0f}, {-300.0f, 390.0f});
  ui.eggParentObject = eggSpot;
  ui.eggPortrait = &UiLook::AddImage(eggSpot, "Portrait", "", {150.0f, 150.0f});

  ui.typeIcon = &UiLook::AddImage(panel, "TypeIcon", "", {120.0f, 120.0f}, {300.0f, 390.0f});
  ui.nameLabel = &UiLook::AddLabel(panel, "Name", "", 62.0f, {760.0f, 90.0f}, {0.0f, -60.0f}, UiLook::kFrameLine, true);
  ui.descriptionLabel = &UiLook::AddLabel(panel, "Description", "", 38.0f, {740.0f, 150.0f}, {0.0f, -170.0f});

  BuildStatCards(panel, -320.0f, {220.0f, 170.0f}, ui.dpsLabel, ui.hpLabel, ui.goldLabel);
  ui.continueButton = &UiLook::AddButton(panel, "ContinueButton", "Continue", {0.0f, -480.0f},
                                         "art/ui/button_green.svg", {420.0f, 120.0f});
  // Separate sources let the roar start while the chime is still sounding.
  ui.tadaAudio = &holder->AddComponent<engine::AudioSource>();
  ui.dragonAudio = &holder->AddComponent<engine::AudioSource>();
  holder->SetActive(true);
  return ui;
}

}  // namespace brimvale
