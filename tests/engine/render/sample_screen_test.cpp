/*
 * Builds one busy screen, with creatures, particles, a top bar, a button and a popup, and saves it
 * as a PNG. The helpers fall back to plain squares and empty stylesheets where shipped art cannot
 * be found, so the test runs without it. The scene is set up, stepped so that layout and particles
 * take shape, and then drawn twice, the second time to see that everything comes from the cache.
 * One pixel beside the canvas is checked at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/particles/particle_system.h"
#include "engine/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/toggle.h"
#include "engine/render/render_fixture.h"

namespace {

using namespace engine::ui;

// A field-like screen drawn to a PNG for a person to look at: creatures from the shipped art
// (tinted per element), a top bar with currency labels, a button, an open popup, on a screen
// wider than the canvas so the letterbox shows. Set BRIMVALE_SAMPLE_SCREEN to keep the PNG.
class SampleScreenTest : public render_testing::RenderFixture {
 protected:
  SampleScreenTest() : RenderFixture(640, 960) {}

  std::string Art(const std::string& shipped, const std::string& fallbackFill) {
    // A shipped file is returned by its path relative to the assets root, a fallback by the
    // absolute path of the square just written.
    if (std::filesystem::exists(engine::Resources::AssetsRoot() / shipped)) return shipped;
    return Square(std::filesystem::path(shipped).filename().string(), fallbackFill);
  }
  std::string Palette(const std::string& element) {
    auto css = engine::Resources::ReadFile(engine::Resources::AssetsRoot() / "art/creatures" /
                                           ("palette_" + element + ".css"));
    return css.value_or("");
  }
  Text& Label(engine::GameObject* parent, const std::string& text, glm::vec2 size, glm::vec2 at, float fontSize,
              glm::vec2 anchor = glm::vec2(0.5f)) {
    auto& label = MakeRect(parent, "label", size, at, anchor).gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    return label;
  }
  Image& Panel(engine::GameObject* parent, glm::vec2 size, glm::vec2 at, glm::vec4 color,
               glm::vec2 anchor = glm::vec2(0.5f)) {
    auto& image = MakeRect(parent, "panel", size, at, anchor).gameObject().AddComponent<Image>();
    image.color = color;
    return image;
  }
};

TEST_F(SampleScreenTest, DrawsAFieldWithUiAndLetterbox) {
  camera->backgroundColor = {0.36f, 0.62f, 0.38f, 1.0f};
  const char* elements[] = {"Grass", "Water", "Fire", "Wind"};
  // Two rows of four: i = 6 falls in the third column of the lower row, at x = 0.54 and y = -0.1.
  // Art repeats after five and palettes after four, so the repeated kinds come in another colour.
  for (int i = 0; i < 8; ++i) {
    auto& creature = Sprite(Art("art/creatures/kind_" + std::to_string(i % 5) + ".svg", "#F0643A"),
                            {-1.6f + (i % 4) * 1.07f, 1.2f - (i / 4) * 1.3f}, 1.0f);
    creature.stylesheet = Palette(elements[i % 4]);
    // Later creatures are drawn over earlier ones, which puts the lower row in front.
    creature.sortingOrder = i;
  }
  auto* burstObject = engine::CreateGameObject("burst", nullptr, false);  // it bursts once enabled
  burstObject->transform().localPosition = {1.6f, 2.4f, 0.0f};
  auto& burst = burstObject->AddComponent<engine::ParticleSystem>();
  burst.bursts = {{0.0f, 24}};
  burst.startSpeed = {0.8f, 1.6f};
  burst.startSize = glm::vec2(0.22f);
  burst.startColor = {1.0f, 0.85f, 0.3f, 1.0f};
  // Only now, with its settings complete, does the object become active; enabled earlier, the
  // burst at time 0 could go off without them.
  burstObject->SetActive(true);

  auto* canvas = MakeCanvas();
  canvas->GetComponent<Canvas>()->letterboxColor = {0.05f, 0.05f, 0.08f, 1.0f};
  auto& bar = Panel(canvas, {0, 160}, {0, 0}, {0.1f, 0.12f, 0.2f, 0.85f}, {0.5f, 1.0f});
  // Anchored to both top corners, the bar follows the canvas's full width, and the pivot on its
  // own top edge makes it hang down from there.
  bar.rectTransform()->anchorMin = {0, 1};
  bar.rectTransform()->anchorMax = {1, 1};
  bar.rectTransform()->pivot = {0.5f, 1};
  auto& row = bar.gameObject().AddComponent<HorizontalLayoutGroup>();
  row.padding = {40, 40, 30, 30};
  row.spacing = 40;
  row.childAlignment = TextAnchor::MiddleLeft;
  // The labels need 2 x 420, plus 40 between them and 40 at either side: 960 in all. Without
  // forced expansion they stay packed at the left and do not share out the rest.
  row.childForceExpandWidth = false;
  Label(&bar.gameObject(), "<sprite=0> 1.25K", {420, 100}, {}, 64).alignment = TextAnchor::MiddleLeft;
  Label(&bar.gameObject(), "<sprite index=1> <color=#7FE3D4>42</color>", {420, 100}, {}, 64).alignment =
      TextAnchor::MiddleLeft;

  auto& shop = Panel(canvas, {360, 140}, {0, 120}, {0.94f, 0.39f, 0.23f, 1.0f}, {0.5f, 0.0f});
  shop.gameObject().AddComponent<Button>();
  Label(&shop.gameObject(), "Shop", {360, 140}, {}, 64).bold = true;

  auto& popup = Panel(canvas, {860, 620}, {0, -260}, {0.97f, 0.95f, 0.88f, 0.97f});
  Panel(&popup.gameObject(), {860, 120}, {0, 0}, {0.23f, 0.62f, 0.87f, 1.0f}, {0.5f, 1.0f})
      .rectTransform()
      ->pivot = {0.5f, 1.0f};
  // The popup is 620 high, so its top is 310 above its middle and the 120 high title strip is
  // centred at 250, where this label goes. It is added after the strip so that it draws on top.
  Label(&popup.gameObject(), "Sell creature?", {800, 120}, {0, 250}, 60).bold = true;
  auto& body = Label(&popup.gameObject(),
                     "Selling this <color=#F0643A>Fire</color> dragon gives you <sprite=0> 250 and frees its node.",
                     {760, 240}, {0, 40}, 46);
  body.color = {0.15f, 0.15f, 0.2f, 1.0f};
  // The two buttons are 320 wide and centred at -190 and 190, which leaves a gap of 60 between
  // them.
  auto& yes = Panel(&popup.gameObject(), {320, 120}, {-190, -210}, {0.36f, 0.73f, 0.39f, 1.0f});
  yes.gameObject().AddComponent<Button>();
  Label(&yes.gameObject(), "Sell", {320, 120}, {}, 54).bold = true;
  auto& no = Panel(&popup.gameObject(), {320, 120}, {190, -210}, {0.6f, 0.6f, 0.65f, 1.0f});
  no.gameObject().AddComponent<Button>();
  Label(&no.gameObject(), "Keep", {320, 120}, {}, 54).bold = true;

  world.StepFrames(12);  // layouts settle, the burst spreads
  Frame();
  // The world is not stepped between the two frames, so the second has nothing new to rasterise. A
  // higher count would mean that something is missing the cache.
  const long afterFirst = renderer->rasterizations();
  Frame();
  EXPECT_EQ(renderer->rasterizations(), afterFirst);

  // An unset or empty variable sends the picture to the test's data folder.
  const char* keep = std::getenv("BRIMVALE_SAMPLE_SCREEN");
  const auto png = keep && *keep ? std::string(keep) : (world.dataDir() / "sample.png").string();
  ASSERT_TRUE(renderer->SaveScreenshot(png));
  // 0.05 and 0.08 of 255 round to 13 and 20.
  render_testing::ExpectColorNear(PixelAt(20, 480), 13, 13, 20);  // letterbox: (640 - 540) / 2 = 50 wide
}

}  // namespace
