#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/sprite_renderer.h"
#include "engine/sdl_renderer.h"
#include "field_fixture.h"

namespace field_testing {
namespace {

// Draws a field with creatures of every element and power level for a person to look at.
// Set BRIMVALE_FIELD_SHOTS to a folder to keep the PNG there.
class FieldCoreScreenshotTest : public FieldFixture {
 protected:
  SDL_Color PixelAt(engine::SdlRenderer& renderer, glm::vec2 p) {
    SDL_Surface* shot = renderer.ReadPixels();
    EXPECT_NE(shot, nullptr);
    if (!shot) return {};
    const Uint32 v = static_cast<Uint32*>(shot->pixels)[static_cast<int>(p.y) * (shot->pitch / 4) + static_cast<int>(p.x)];
    SDL_FreeSurface(shot);
    return {static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v), 255};
  }
};

TEST_F(FieldCoreScreenshotTest, CreaturesSitOnTheirNodesWithLabelsAndPowerEffects) {
  auto renderer = engine::SdlRenderer::Offscreen(540, 960);
  ASSERT_NE(renderer, nullptr);
  engine::GameObject* ground = engine::CreateGameObject("Ground");
  auto& groundSprite = ground->AddComponent<engine::SpriteRenderer>();
  groundSprite.sprite = "art/backgrounds/field_background.svg";
  groundSprite.size = {5.625f, 10.0f};
  groundSprite.sortingOrder = -100;

  Place(16, 0, ElementType::Grass);
  Place(17, 2, ElementType::Water);
  Place(18, 5, ElementType::Fire);    // power 1
  Place(19, 12, ElementType::Wind);   // power 2, the highest level
  Place(12, 9, ElementType::Fire);    // power 2
  Place(13, 6, ElementType::Grass);   // power 1
  Place(14, 4, ElementType::Water);
  Place(15, 3, ElementType::Wind);
  Place(9, 1, ElementType::Fire);
  Place(10, 1, ElementType::Fire);
  world.Step(1.0);
  renderer->RenderFrame();

  const char* keep = std::getenv("BRIMVALE_FIELD_SHOTS");
  const std::filesystem::path folder = keep && *keep ? std::filesystem::path(keep) : world.dataDir();
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(renderer->SaveScreenshot((folder / "field.png").string()));

  // Empty nodes show the sandy tile; a node with a creature shows the creature over it.
  const SDL_Color emptyNode = PixelAt(*renderer, ScreenOf(NodeAt(0).gameObject()) + glm::vec2(0, -20));
  const SDL_Color fireNode = PixelAt(*renderer, ScreenOf(NodeAt(9).gameObject()));
  EXPECT_GT(fireNode.r, fireNode.b + 60) << "a fire creature is drawn on node 9";
  EXPECT_FALSE(emptyNode.r == fireNode.r && emptyNode.g == fireNode.g && emptyNode.b == fireNode.b);
}

}  // namespace
}  // namespace field_testing
