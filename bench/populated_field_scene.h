#pragma once

// The real field scene, headless, as a player past the introduction and the tutorial sees it:
// a full field of 20 creatures earning gold, the automerge and income boosts running, the
// spawner refilling what the merges free. A long-played field holds the top levels, each
// creature with its power-level glows; a young one the low levels. Without the boosts the
// field stays as it was filled, as a player's does between boosts. A saved field (a copy of a
// game's data directory) is loaded instead of an empty one, and then only filled up.
#include "core/object_finder.h"
#include "core/progression/progression_data.h"
#include "core/timer.h"
#include "engine/camera.h"
#include "engine/input/synthetic_mouse.h"
#include "field/creature_behaviour.h"
#include "field/bonus_manager.h"
#include "economy/upgrade_manager.h"
#include "field/creature_spawner.h"
#include "field/screens/element_unlock_screen.h"
#include "field/screens/introduction_behaviour.h"
#include "field/node.h"
#include "field/node_manager.h"
#include "field/tutorial_manager.h"
#include "headless_field_scene.h"
#include "platform/data_directory.h"
#include "ui/windows/ui_manager.h"
#include "ui/windows/ui_window.h"

#include <algorithm>
#include <filesystem>
#include <string>

struct PopulatedFieldScene : HeadlessFieldScene {
  enum class Levels { Low, Top };
  enum class Boosts { Running, None };

  explicit PopulatedFieldScene(const std::string& name, Levels levels = Levels::Low, Boosts boosts = Boosts::Running,
                               const std::filesystem::path& savedField = {})
      : HeadlessFieldScene(name, [&savedField] {
          if (!savedField.empty())
            std::filesystem::copy(savedField, platform::DataDirectory::Get(),
                                  std::filesystem::copy_options::recursive);
        }) {
    using namespace brimvale;
    Step(10.0);  // past the splash

    // A player past the introduction and the tutorial, with a full field.
    if (auto* intro = ObjectFinder::FindObjectOfType<IntroductionBehaviour>()) intro->SetComplete(true);
    UpgradeManager::Instance()->UnlockElement(ElementType::Fire, false);
    if (auto* tutorial = TutorialManager::instance())
      for (int step = 0; step < static_cast<int>(tutorial->tutorialSteps.size()); ++step)
        tutorial->SetTutorialStepCompleted(step);
    if (auto* tutorial = TutorialManager::instance()) {
      tutorial->HideTutorialObjects();
      tutorial->SetCurrentTutorialStep("");
    }
    auto* nodes = NodeManager::Instance();
    const auto* progression = ProgressionData::Instance();
    const int top = progression->GetNumberOfLevels(ElementType::Fire) - 1;
    for (int id = 0; id < 20; ++id) {
      const int level = levels == Levels::Low ? id % 6 : std::max(0, top - id % 3);
      if (!nodes->GetNode(id)->GetCurrentCreature())
        nodes->SpawnCreature(progression->GetIDFromLevel(level, ElementType::Fire), id, ElementType::Fire);
    }
    if (boosts == Boosts::Running) {
      if (auto* spawner = ObjectFinder::FindObjectOfType<CreatureSpawner>()) {
        spawner->SetRateMultiplier(20.0f);
        spawner->StartTimer();
      }
      auto* bonuses = BonusManager::Instance();
      bonuses->ActivateExtraBoost(OptionalBonusType::Automerge);
      bonuses->ActivateExtraBoost(OptionalBonusType::GenerationMultiplier);
    }
    for (int i = 0; i < 120; ++i) engine->Step(1.0 / 60.0);
    // The unlocks open their screens; the player closes them and looks at the field.
    if (auto* choice = ObjectFinder::FindObjectOfType<ElementUnlockScreen>(); choice && choice->IsShown()) choice->Hide();
    for (int i = 0; i < 10 && (UIWindow::IsWindowActive() || UIManager::instance()->IsPopupShowing()); ++i) {
      UIManager::instance()->Back();
      Step(1.0);
    }
  }

  // A boost that ran out is switched on again, as a player would.
  // The top-left node's creature pressed on through the input path, a frame stepped so that it
  // is taken up; where it was pressed.
  glm::vec2 PressOnTopLeft() {
    const glm::vec2 at = engine::Camera::main()->WorldToScreenPoint(
        brimvale::NodeManager::Instance()->GetNode(0)->transform().position());
    modules->input.Inject(engine::MakeMouseEvent(SDL_MOUSEBUTTONDOWN, at));
    engine->Step(1.0 / 60.0);
    return at;
  }
  static bool SomethingHeld() {
    const auto creatures = brimvale::ObjectFinder::FindAllObjectsOfType<brimvale::CreatureBehaviour>();
    return std::any_of(creatures.begin(), creatures.end(), [](const auto* c) { return c->Dragged(); });
  }

  static void KeepBoostsRunning(brimvale::BonusManager& bonuses) {
    if (bonuses.activeBoostCount >= 2) return;
    for (brimvale::OptionalBonusType type : brimvale::EnumValues<brimvale::OptionalBonusType>()) {
      auto timer = bonuses.BoostTimerLookup.find(type);
      if (timer != bonuses.BoostTimerLookup.end() && timer->second && !timer->second->running)
        bonuses.ActivateExtraBoost(type);
    }
  }
};

