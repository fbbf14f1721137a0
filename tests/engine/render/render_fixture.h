/*
 * Gives rendering tests a screen they can read back: a test places sprites or UI, calls Frame to
 * draw, then checks pixels with PixelAt and ExpectColorNear. PixelAt does not draw, so a change to
 * the scene shows only after another frame. Art is written as small SVG files into the test's own
 * data folder.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sdl_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

namespace render_testing {

// A UI fixture that also draws: an offscreen software renderer and a main camera.
class RenderFixture : public ui_testing::UiFixture {
 protected:
  explicit RenderFixture(int width = 540, int height = 960) : renderer(engine::SdlRenderer::Offscreen(width, height)) {
    auto* cameraObject = engine::CreateGameObject("Main Camera");
    cameraObject->tag = "MainCamera";
    camera = &cameraObject->AddComponent<engine::Camera>();
    // Opaque black, so a pixel that nothing covers reads as 0, 0, 0.
    camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
  }

  // Writes an SVG into the test's data folder and returns its absolute path.
  std::string WriteSvg(const std::string& name, const std::string& body, const std::string& viewBox = "0 0 10 10") {
    const auto path = world.dataDir() / name;
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before its path is handed out.
    std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << viewBox << "\">" << body
                        << "</svg>";
    return path.string();
  }
  // The rectangle fills the whole view box, so the sprite is solid to its edges; the class lets a
  // stylesheet recolour it.
  std::string Square(const std::string& name, const std::string& fill = "#ff0000") {
    return WriteSvg(name, "<rect class=\"body\" width=\"10\" height=\"10\" fill=\"" + fill + "\"/>");
  }

  engine::SpriteRenderer& Sprite(const std::string& svg, glm::vec2 at, float size = 1.0f) {
    auto* object = engine::CreateGameObject("sprite");
    object->transform().localPosition = glm::vec3(at, 0.0f);
    auto& sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite.sprite = svg;
    sprite.size = glm::vec2(size);
    return sprite;
  }

  // Draws without stepping the world, so no game time passes between two calls.
  void Frame() { renderer->RenderFrame(); }

  // Copies the whole frame for one pixel; x and y must lie inside it.
  SDL_Color PixelAt(int x, int y) {
    SDL_Surface* shot = renderer->ReadPixels();
    EXPECT_NE(shot, nullptr);
    if (!shot) return {};
    // The pitch is in bytes and a pixel takes four, hence the division.
    const Uint32 p = static_cast<Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x];
    SDL_FreeSurface(shot);
    return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), static_cast<Uint8>(p >> 24)};
  }

  std::unique_ptr<engine::SdlRenderer> renderer;
  engine::Camera* camera = nullptr;
};

inline void ExpectColorNear(SDL_Color actual, int r, int g, int b, int tolerance = 6) {
  EXPECT_NEAR(actual.r, r, tolerance);
  EXPECT_NEAR(actual.g, g, tolerance);
  EXPECT_NEAR(actual.b, b, tolerance);
}

}  // namespace render_testing
