// Renders the economy's windows to PNG through the offscreen SDL renderer, over the field's
// ground, with the shipped game data: the upgrade shop, the trinket screen while a trinket
// waits for its slot, the achievements, and a chest halfway through its opening.
// Usage: econ_screens [output_dir] (default /tmp/econ_shots).

#include <spdlog/spdlog.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/data/data_importer.h"
#include "economy/achievement_manager.h"
#include "economy/screens/achievement_screen.h"
#include "economy/screens/loot_box_display.h"
#include "economy/loot_box_manager.h"
#include "economy/resource_manager.h"
#include "core/stat_tracking.h"
#include "economy/screens/trinket_display.h"
#include "economy/screens/trinket_equip_screen.h"
#include "economy/trinket_manager.h"
#include "economy/screens/upgrade_button.h"
#include "economy/upgrade_manager.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/sdl_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "scenes/screens/economy_screens.h"
#include "ui/windows/ui_look.h"
#include "ui/windows/ui_window.h"

namespace {

using brimvale::ElementType;
using brimvale::Resource;
using brimvale::UpgradeType;
using brimvale::scenes::EconomyScreens;
using engine::GameObject;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// One simulated frame. Shoot turns seconds into a number of these steps, so the shots do not
// depend on how fast the machine runs.
constexpr double kFrame = 1.0 / 60.0;

GameObject* MakeCanvas(const std::string& name, int sortOrder) {
  GameObject* object = engine::CreateGameObject(name);
  object->AddComponent<engine::ui::Canvas>().sortOrder = sortOrder;
  return object;
}

// Takes all the shots with one engine and one renderer. Each Shoot loads scene 0 again, which runs
// Build and refills screens_, so pointers taken from screens_ during one shot must not be kept for
// the next. The scene callback holds `this`, so the runner has to stay where it was constructed.
class ShotRunner {
 public:
  explicit ShotRunner(std::filesystem::path dir)
      : dir_(std::move(dir)), engine_(7), renderer_(engine::SdlRenderer::Offscreen(kWidth, kHeight)) {
    std::filesystem::create_directories(dir_);
    engine::Screen::SetSize(kWidth, kHeight);
    // The field scene's name, so the game data reaches its managers.
    engine_.RegisterScene({0, "Field", [this](engine::Scene&) { Build(); }});
    brimvale::DataImporter::Initialise();
  }

  // Loads a fresh field scene with the economy, lets `arrange` put it into shape, runs
  // `seconds` and saves the frame.
  // `then`, when given, runs a few frames after `arrange`, once the shown widgets have started.
  void Shoot(const std::string& name, const std::function<void(EconomyScreens&)>& arrange, double seconds,
             const std::function<void(EconomyScreens&)>& then = nullptr) {
    engine_.LoadSceneNow(0);
    // One step before `arrange`, so that it works on a scene that has already run a frame.
    engine_.Step(kFrame);
    arrange(screens_);
    // These three frames come on top of `seconds`, which is counted only from here on.
    if (then) {
      for (int i = 0; i < 3; ++i) engine_.Step(kFrame);
      then(screens_);
    }
    // The product is cut to whole frames: 0.12 s is 7.2 and runs 7 frames, 2.75 s runs 165.
    for (int i = 0, frames = static_cast<int>(seconds * 60.0); i < frames; ++i) engine_.Step(kFrame);
    renderer_->RenderFrame();
    const auto path = dir_ / (name + ".png");
    // A failed save is logged and the run goes on to the next shot.
    if (renderer_->SaveScreenshot(path.string()))
      spdlog::info("wrote {}", path.string());
    else
      spdlog::error("could not write {}", path.string());
  }

  engine::Engine& engine() { return engine_; }

 private:
  // Runs on each load of the scene. The windows' canvas sorts at 50 and the ground's at 0, so the
  // windows draw over the ground.
  void Build() {
    GameObject* camera = engine::CreateGameObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().localPosition = {0.0f, 0.0f, 10.0f};
    camera->AddComponent<engine::Camera>().backgroundColor = {0.36f, 0.62f, 0.38f, 1.0f};
    GameObject* ground = MakeCanvas("Field", 0);
    brimvale::UiLook::AddFullScreenImage(ground, "Ground", "art/backgrounds/field_background.svg");
    screens_ = brimvale::scenes::BuildEconomyScreens(MakeCanvas("Windows", 50));
  }

  std::filesystem::path dir_;
  engine::Engine engine_;
  std::unique_ptr<engine::SdlRenderer> renderer_;
  EconomyScreens screens_;
};

void UpgradeShop(EconomyScreens& s) {
  s.upgrades->UnlockElement(ElementType::Grass, true);
  s.upgrades->UnlockElement(ElementType::Fire, true);
  s.upgrades->SetUpgradeLevel(ElementType::Grass, UpgradeType::SpawnLevel, 3);
  s.upgrades->SetUpgradeLevel(ElementType::Grass, UpgradeType::SpawnRate, 7);
  // The cap is read from the upgrade itself, so this row stands at its maximum whatever the game
  // data says.
  s.upgrades->SetUpgradeLevel(ElementType::Grass, UpgradeType::DoubleSpawn,
                              s.upgrades->GetUpgrade(ElementType::Grass, UpgradeType::DoubleSpawn).MaxLevel);
  s.resources->SetResource(Resource::Gold, 12480);
  s.upgradeShop->Show();
}

// As if four low Grass dragons stood on the field, and the player had just bought a spawn level.
void UpgradeBought(EconomyScreens& s) {
  // The hook is static and nothing here puts it back, so it stays in force for shots taken after
  // this one; main takes this shot last. UpgradeShop leaves the Grass spawn level at 3, so the
  // four creatures are reported only for a level above that.
  brimvale::UpgradeButton::creaturesBelowLevel = [](ElementType e, double level) {
    return e == ElementType::Grass && level > 3.0 ? 4 : 0;
  };
  UpgradeShop(s);
  // Must follow UpgradeShop, which sets the gold to 12480; this larger sum is there for the
  // purchase.
  s.resources->SetResource(Resource::Gold, 1e6);
}

// Runs as the `then` step of Shoot, since the button has to be started before it is clicked. It
// takes the first active button of the first group, passes over empty entries, and stops after one
// click so that a single purchase is made.
void BuySpawnLevel(EconomyScreens& s) {
  for (const auto& button : s.upgradeButtons[0])
    if (button && button->gameObject().activeInHierarchy()) {
      button->Click();
      break;
    }
}

void SomeTrinketsFound(EconomyScreens& s) {
  const auto& all = s.trinkets->Trinkets();
  const int progress[][2] = {{3, 4}, {0, 0}, {5, 2}, {0, 0}, {2, 7}, {1, 1}, {0, 0}, {4, 9}};
  // Row i of the table goes to trinket i, so the game data must hold at least eight trinkets. The
  // rows of zeros leave gaps in the collection.
  for (int i = 0; i < 8; ++i) all[static_cast<std::size_t>(i)]->SetProgress(progress[i][0], progress[i][1]);
  // Trinket 7 has progress of its own in the table and goes into slot 0 before the screen is
  // shown.
  s.trinkets->EquipTrinket(all[7], 0);
  s.trinketScreen->Show();
}

void TrinketsInEquipMode(EconomyScreens& s) {
  SomeTrinketsFound(s);
  // Trinket 2 has progress too and is not the one in slot 0, so it is waiting to be placed while
  // another is already equipped.
  s.trinketEquipScreen->StartEquip(s.trinkets->Trinkets()[2]);
}

// The menu of the first card in the collection, open.
void TrinketsWithAMenu(EconomyScreens& s) {
  SomeTrinketsFound(s);
  // Inactive cards are skipped, and the break keeps it to one click, so one menu opens.
  for (const auto& card : s.trinketEquipScreen->Displays())
    if (card->gameObject().activeSelf()) {
      card->selectButton->Click();
      break;
    }
}

// The stats and the claimed flags are set before Show, so the screen opens on the finished state.
// The list of flags differs in length: one for the merges, five for the battles.
void Achievements(EconomyScreens& s) {
  s.stats->SetStat("MergesDone", 64);
  s.stats->SetStat("GoldEarned", 2.45e6);
  s.stats->SetStat("UpgradesPurchased", 3);
  s.stats->SetStat("BattlesWon", 1);
  s.stats->SetStat("GoldenEggsCracked", 2);
  s.achievements->UpdateAchievementsClaimed("Merge {0} dragons", {true});
  s.achievements->UpdateAchievementsClaimed("Win {0} battles", {true, true, true, true, true});
  s.achievementScreen->Show();
}

// Builds on Achievements because the list must be shown before it is scrolled; a normalised
// position of 0 is the bottom.
void AchievementsScrolledDown(EconomyScreens& s) {
  Achievements(s);
  if (auto* screen = s.achievementScreen->gameObject().GetComponent<brimvale::AchievementScreen>())
    screen->scroll->SetVerticalNormalizedPosition(0.0f);
}

// The box is opened first and the window's button clicked after. Both chest shots use this same
// function, and only the running time tells them apart: 2.75 s stops partway, 6 s shows the end.
void ChestMidOpening(EconomyScreens& s) {
  s.chests->OpenBox(2);
  s.chestWindow->openButton->Click();
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : "/tmp/econ_shots";
  ShotRunner shots(dir);
  shots.Shoot("upgrade_shop", UpgradeShop, 0.3);
  shots.Shoot("trinkets_equip_mode", TrinketsInEquipMode, 0.3);
  shots.Shoot("trinkets_card_menu", TrinketsWithAMenu, 0.3);
  shots.Shoot("achievements", Achievements, 0.3);
  shots.Shoot("achievements_scrolled", AchievementsScrolledDown, 0.3);
  shots.Shoot("chest_mid_opening", ChestMidOpening, 2.75);
  shots.Shoot("chest_opened", ChestMidOpening, 6.0);
  shots.Shoot("upgrade_bought", UpgradeBought, 0.12, BuySpawnLevel);
  return 0;
}
