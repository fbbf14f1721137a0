/*
 * Covers three pieces of scenery: the splash screen, the background picture and the sky. The
 * splash is built inactive, wired up, then started by one frame, after which stepping the world
 * fills its bar and ends it. Its static values carry state from one splash object to the next,
 * which the reboot tests depend on. The background and sky tests pick entries by index and check
 * how indices outside the list are handled, and the last test follows a sky layer as it scrolls.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/transitions/background_swapper.h"
#include "ui/transitions/sky_behaviour.h"
#include "ui/transitions/splash_screen.h"
#include "ui/transitions/splash_settings.h"
#include "ui/windows/ui_look.h"
#include "uiparts_fixture.h"

namespace {

using brimvale::SplashScreen;
using brimvale::UiLook;

// Counts the splash's end signals in a member, so a test can tell an end that came once from one
// that did not come or came twice.
class SplashTest : public uiparts_testing::UiPartsFixture {
 protected:
  // Started in the next frame, as a scene object would be.
  SplashScreen& MakeSplash(float maxRange = 1.0f) {
    // The object stays inactive until its fields are set, because the start step reads the tips,
    // the bar and the progress range.
    engine::GameObject* object = engine::CreateGameObject("Splash", canvas, false);
    auto& splash = object->AddComponent<SplashScreen>();
    splash.displayTime = 4.0f;
    splash.maxProgressRange = maxRange;
    splash.loadingBar = &UiLook::AddLoadingBar(object, {0.0f, -600.0f});
    splash.protipText = &UiLook::AddLabel(object, "Tip", "", 40.0f, {900.0f, 200.0f});
    splash.protips = {"Merge two dragons.", "Upgrade your spawner."};
    // Connected before activation, since a splash that was already shown ends during its very
    // first frame and a later listener would miss it.
    subscriptions.push_back(splash.onEnd.Connect([this] { ++ends; }));
    object->SetActive(true);
    world.StepFrame();
    return splash;
  }

  int ends = 0;
  std::vector<engine::Subscription> subscriptions;
};

TEST_F(SplashTest, FreezesGameTimeWhileTheBarFillsOnRealTime) {
  SplashScreen& splash = MakeSplash();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(SplashScreen::SplashShown);
  // Either tip is accepted, as the splash chooses one and the test does not fix which.
  const std::string tip = splash.protipText->text;
  EXPECT_TRUE(tip == "Merge two dragons." || tip == "Upgrade your spawner.") << tip;

  // Half of the 4 s display time gives a fill of 0.5. The time scale is zero here, so this
  // progress can come from real time alone. The next step brings the total to 4.1 s, just past the
  // end.
  world.Step(2.0);
  EXPECT_NEAR(splash.loadingBar->fillAmount(), 0.5f, 0.02f);
  EXPECT_EQ(ends, 0);
  world.Step(2.1);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(splash.gameObject().activeSelf());
}

TEST_F(SplashTest, ABarThatStopsShortNeverEndsTheSplashUntilFilled) {
  SplashScreen& splash = MakeSplash(0.8f);
  world.Step(10.0);
  EXPECT_EQ(ends, 0);
  EXPECT_FLOAT_EQ(splash.loadingBar->fillAmount(), 0.8f);
  EXPECT_FLOAT_EQ(SplashScreen::LastRecordedFillFraction, 0.8f);
  // The end hangs on the bar being full and not on the elapsed time: 10 s is far beyond the 4 s
  // display time, yet nothing ended at 0.8. Filling the bar by hand ends the splash inside this
  // call, with no frame in between.
  splash.SetFill(1.0f);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SplashTest, AfterARebootTheBarContinuesFromWhereItStopped) {
  // The bar stops at 0.6, and PrepareForReboot hands that last fill on as the start of the next
  // splash while clearing the shown flag. Without the cleared flag the next splash would end at
  // once.
  MakeSplash(0.6f);
  world.Step(5.0);
  SplashScreen::PrepareForReboot();
  EXPECT_FALSE(SplashScreen::SplashShown);
  EXPECT_FLOAT_EQ(SplashScreen::OverrideStartMinProgressRange, 0.6f);

  world.LoadScene(1);
  // Loading a scene destroys the old canvas, so the fixture's pointer must be replaced before
  // MakeSplash parents a new object to it.
  canvas = engine::CreateGameObject("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  SplashScreen& again = MakeSplash();
  EXPECT_FLOAT_EQ(again.minProgressRange, 0.6f);
  // The override is used up by the splash that takes it: -1 means that none is waiting, so a later
  // splash starts from its own minimum.
  EXPECT_FLOAT_EQ(SplashScreen::OverrideStartMinProgressRange, -1.0f);
  world.StepFrame();
  EXPECT_GE(again.loadingBar->fillAmount(), 0.6f);
  // The narrow upper bound shows that the bar resumes near 0.6 and does not leap ahead in its
  // first frames.
  EXPECT_LT(again.loadingBar->fillAmount(), 0.62f);
}

TEST_F(SplashTest, OnceShownItEndsAtOnceOnTheNextStart) {
  // The flag is static, so setting it here stands in for a splash shown earlier in the same run.
  SplashScreen::SplashShown = true;
  SplashScreen& splash = MakeSplash();
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(splash.gameObject().activeSelf());
}

TEST(SplashSettingsTest, TheShippedSettingsHaveTips) {
  const auto settings = brimvale::SplashSettings::Load();
  EXPECT_GT(settings.displayTime, 0.0f);
  EXPECT_GE(settings.protips.size(), 3u);
}

class BackgroundTest : public uiparts_testing::UiPartsFixture {
 protected:
  BackgroundTest() {
    engine::GameObject* backdrop = engine::CreateGameObject("Background");
    auto& picture = backdrop->AddComponent<engine::SpriteRenderer>();
    swapper = &backdrop->AddComponent<brimvale::BackgroundSwapper>();
    swapper->backgroundImages = brimvale::BackgroundSwapper::LeagueBackgrounds();
    swapper->backgroudRenderer = &picture;
  }
  // Returns a reference to the renderer's own string, so each call sees the picture set last.
  const std::string& shown() const { return swapper->backgroudRenderer->sprite; }
  brimvale::BackgroundSwapper* swapper = nullptr;
};

TEST_F(BackgroundTest, AnIdOutsideThePicturesShowsTheRememberedOne) {
  swapper->SetBackground(3);
  EXPECT_EQ(shown(), "art/backgrounds/background_3.svg");
  // With five pictures the valid ids are 0 to 4, so 5 is the first one past the end, 17 is far
  // past it and -1 lies below the start.
  for (int outside : {5, 17, -1}) {
    swapper->SetBackground(outside);
    EXPECT_EQ(swapper->current, 3) << outside;
    EXPECT_EQ(shown(), "art/backgrounds/background_3.svg") << outside;
  }
}

TEST_F(BackgroundTest, NextWrapsToTheFirstAfterTheLast) {
  // Index 4 is the last picture, so one step further has to come round to 0 and not to 5.
  swapper->SetBackground(4);
  swapper->NextBackground();
  EXPECT_EQ(swapper->current, 0);
  EXPECT_EQ(shown(), "art/backgrounds/background_0.svg");
}

class SkyTest : public uiparts_testing::UiPartsFixture {
 protected:
  SkyTest() {
    engine::GameObject* object = engine::CreateGameObject("Sky", nullptr, false);
    sky = &object->AddComponent<brimvale::SkyBehaviour>();
    sky->skyPresets = brimvale::SkyBehaviour::StandardPresets();
    // Taken by reference so that the particle system is added to the preset the sky holds and not
    // to a copy. Each preset gets one weather object of its own, which lets WeatherOn tell them
    // apart.
    for (auto& preset : sky->skyPresets) {
      engine::GameObject* weather = engine::CreateGameObject("Weather", object);
      preset.weatherParticles.push_back(&weather->AddComponent<engine::ParticleSystem>());
    }
    sky->skyRenderer = &engine::CreateGameObject("SkyPlane", object)->AddComponent<engine::SpriteRenderer>();
    auto& clouds = engine::CreateGameObject("Clouds", object)->AddComponent<engine::SpriteRenderer>();
    clouds.size = {10.0f, 4.0f};
    brimvale::SkyLayer layer;
    layer.plane = &clouds;
    layer.offsetScrollRate = 0.1f;
    // The layer is copied into the list, so the tests must read the offset and the twin from
    // sky->layers[0].
    sky->layers.push_back(layer);
    object->SetActive(true);
    world.StepFrame();
  }
  bool WeatherOn(int preset) const {
    return sky->skyPresets[preset].weatherParticles[0]->gameObject().activeSelf();
  }
  brimvale::SkyBehaviour* sky = nullptr;
};

TEST_F(SkyTest, APresetSwitchesSkyLightAndWeather) {
  glm::vec4 light{0.0f};
  auto sub = sky->ambientLightChanged.Connect([&](glm::vec4 c) { light = c; });
  sky->SetPreset(1);
  EXPECT_EQ(sky->gradientID, 1);
  EXPECT_EQ(sky->skyRenderer->sprite, "art/backgrounds/sky_dusk.svg");
  EXPECT_EQ(light, sky->skyPresets[1].ambientLightingColour);
  EXPECT_FALSE(WeatherOn(0));
  EXPECT_TRUE(WeatherOn(1));
  // There are two presets, so the one after index 1 is index 0 again, and the weather swaps back
  // with it.
  sky->NextPreset();
  EXPECT_EQ(sky->gradientID, 0);
  EXPECT_TRUE(WeatherOn(0));
  EXPECT_FALSE(WeatherOn(1));
}

TEST_F(SkyTest, AnUnknownPresetIsLoggedAndChangesNothing) {
  sky->SetPreset(1);
  // Clears what the setup and the valid change may have logged, so that the match below comes from
  // the two bad ids.
  world.ClearLog();
  for (int id : {-1, 2}) {
    sky->SetPreset(id);
    EXPECT_EQ(sky->gradientID, 1);
    EXPECT_EQ(sky->skyRenderer->sprite, "art/backgrounds/sky_dusk.svg");
  }
  EXPECT_TRUE(world.LogContains("No skybox exists for this id"));
}

TEST_F(SkyTest, LayersScrollOnRealTimeAndWrapAround) {
  engine::Time::SetTimeScale(0.0f);
  const float start = sky->layers[0].offset.x;
  world.Step(2.0);
  // At 0.1 widths a second, 2 s of real time moves the offset by 0.2, although the time scale is
  // zero.
  EXPECT_NEAR(sky->layers[0].offset.x - start, 0.2f, 0.01f);
  const auto& plane = sky->layers[0].plane->transform().localPosition;
  // The offset counts widths of the 10 unit plane, so 0.2 puts the plane at x = -2. Its twin sits
  // one width to the right and fills the gap that opens.
  EXPECT_NEAR(plane.x, -(sky->layers[0].offset.x) * 10.0f, 0.1f);
  EXPECT_NEAR(sky->layers[0].twin->transform().localPosition.x - plane.x, 10.0f, 1e-3f);
  // After 10.5 s in total the offset would be about 1.05, or x = -10.5 without wrapping. With the
  // jump back by one width the plane is near -0.5.
  world.Step(8.5);
  EXPECT_GT(plane.x, -10.0f) << "jumps back by a width instead of drifting away";
}

}  // namespace
