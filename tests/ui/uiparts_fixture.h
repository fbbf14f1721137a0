#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "support/test_world.h"

namespace uiparts_testing {

// A headless world with two empty scenes (the first one loaded) and a canvas in it.
class UiPartsFixture : public ::testing::Test {
 protected:
  UiPartsFixture() {
    engine::Screen::SetSize(540, 960);
    world.RegisterScene(0, "Field", [](engine::Scene&) {});
    world.RegisterScene(1, "Battle", [](engine::Scene&) {});
    world.LoadScene(0);
    canvas = engine::CreateGameObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
  }

  testing_support::TestWorld world;
  engine::GameObject* canvas = nullptr;
};

}  // namespace uiparts_testing
