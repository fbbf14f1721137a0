/*
 * Steps small interface effects through time and checks what the player would see: floating texts,
 * scale animations, a delayed button, an inverted switch, pooled particles and the opening of web
 * links. Some effects run on real time and others on game time, so several tests set the time
 * scale to 0 to tell them apart. Pooled effects are followed until they are back in their pool,
 * and links go to a script that records its arguments.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/object_pool.h"
#include "engine/particles/particle_system.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/effects/active_inverter.h"
#include "ui/effects/delayed_activity_button.h"
#include "ui/effects/floating_text.h"
#include "ui/effects/link_opener.h"
#include "ui/effects/open_hyperlinks.h"
#include "ui/effects/repool_particles.h"
#include "ui/effects/scale_animation.h"
#include "ui/windows/ui_look.h"
#include "uiparts_fixture.h"

namespace {

using brimvale::FloatingText;
using brimvale::UiLook;
using vorn::general::ObjectPool;

class EffectsTest : public uiparts_testing::UiPartsFixture {};

// The signature fits the builder of a pool entry, so the same function serves the pool and the
// tests that want a text without one. The object is returned inactive, with group and text already
// connected.
engine::GameObject* BuildFloatingText(engine::GameObject* parent) {
  engine::GameObject* object = engine::CreateGameObject("GoldPopoffText", parent, false);
  UiLook::AddRect(object, {300.0f, 80.0f});
  auto& floating = object->AddComponent<FloatingText>();
  floating.group = &object->AddComponent<engine::ui::CanvasGroup>();
  floating.text = &UiLook::AddLabel(object, "Text", "", 48.0f, {300.0f, 80.0f});
  floating.returnToPool = true;
  return object;
}

TEST_F(EffectsTest, AFloatingTextRisesFadesAndGoesBackToItsPool) {
  engine::GameObject* poolObject = engine::CreateGameObject("Pool", canvas, false);
  auto& pool = poolObject->AddComponent<ObjectPool>();
  // The entry is added while the pool object is inactive, so that it is there when the pool starts
  // up.
  pool.objectsToPool.push_back({"GoldPopoffText", BuildFloatingText, 1});
  poolObject->SetActive(true);

  engine::GameObject* object = pool.GetFromPool("GoldPopoffText");
  ASSERT_NE(object, nullptr);
  // Moves the text out from under the pool object before it is played.
  object->SetParent(canvas);
  auto* floating = object->GetComponent<FloatingText>();
  engine::Time::SetTimeScale(0.0f);  // real time: it keeps moving under a frozen game
  floating->UpdateText("+120", 1.5f, {0.0f, 100.0f, 0.0f});
  EXPECT_TRUE(floating->isPlaying);
  EXPECT_EQ(floating->text->text, "+120");

  // Halfway through a growth of 0.25 seconds, the scale is about half of the final 1.5.
  world.Step(0.125);
  EXPECT_NEAR(object->transform().localScale.x, 0.75f, 0.12f) << "grows along its curve";
  world.Step(0.125);
  EXPECT_NEAR(object->transform().localScale.x, 1.5f, 0.12f) << "to its final scale, within a frame";
  // After a quarter of a second the text has risen by about a quarter of the 100 it was given.
  EXPECT_NEAR(object->transform().localPosition.y, 25.0f, 2.0f);
  world.Step(0.25);
  EXPECT_NEAR(floating->group->alpha, 0.5f, 0.06f);
  // This brings the total to 0.8 seconds, by which time the text must have finished and gone home.
  world.Step(0.3);
  EXPECT_FALSE(floating->isPlaying);
  EXPECT_FALSE(object->activeSelf());
  // The fade ended near 0, so alpha has to be put back or the next text from the pool would start
  // out invisible.
  EXPECT_FLOAT_EQ(floating->group->alpha, 1.0f);
  EXPECT_EQ(pool.PooledCount("GoldPopoffText"), 1u);
}

TEST_F(EffectsTest, AFloatingTextUpdatedWhileHiddenPlaysOnlyOnceShown) {
  engine::GameObject* object = BuildFloatingText(canvas);
  object->SetActive(true);
  object->SetActive(false);
  auto* floating = object->GetComponent<FloatingText>();
  // An update to a hidden text is kept for later: it neither shows the object nor starts playing.
  floating->UpdateText("3", 1.0f, glm::vec3(0.0f));
  world.Step(1.0);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_FALSE(floating->isPlaying);
  object->SetActive(true);
  // Playing starts with the activation itself, before another frame is stepped.
  EXPECT_TRUE(floating->isPlaying);
}

TEST_F(EffectsTest, HidingAFloatingTextStopsIt) {
  engine::GameObject* object = BuildFloatingText(canvas);
  auto* floating = object->GetComponent<FloatingText>();
  floating->returnToPool = false;
  floating->UpdateText("+5");
  world.Step(0.1);
  object->SetActive(false);
  EXPECT_FALSE(floating->isPlaying);
  object->SetActive(true);
  world.Step(1.0);
  EXPECT_TRUE(object->activeSelf()) << "the stopped routine does not come back to hide it";
}

class ScaleAnimationTest : public EffectsTest {
 protected:
  ScaleAnimationTest() {
    engine::GameObject* object = engine::CreateGameObject("Highlight");
    anim = &object->AddComponent<brimvale::ScaleAnimation>();
    // A straight curve over 1 second makes the scale equal to the seconds grown, which gives the
    // expected sizes below.
    anim->spawnAnim = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    anim->OnCreate();  // takes the length of the curve just set
  }
  float scale() const { return anim->transform().localScale.x; }
  brimvale::ScaleAnimation* anim = nullptr;
};

TEST_F(ScaleAnimationTest, GrowsInThenShrinksOutAndHides) {
  anim->Activate();
  world.Step(0.5);
  EXPECT_NEAR(scale(), 0.5f, 0.03f);
  // 1.5 seconds in all, past the end of the curve, so the scale must rest at 1 within a much
  // tighter tolerance.
  world.Step(1.0);
  EXPECT_NEAR(scale(), 1.0f, 1e-3f);
  anim->Deactivate();
  world.Step(0.5);
  EXPECT_NEAR(scale(), 0.5f, 0.03f);
  // 1.1 seconds of shrinking, just beyond the curve's length, after which the object hides itself.
  world.Step(0.6);
  EXPECT_FALSE(anim->gameObject().activeSelf());
}

TEST_F(ScaleAnimationTest, ActivatingHalfwayThroughAShrinkGrowsBackFromThatSize) {
  anim->Activate();
  world.Step(1.5);
  anim->Deactivate();
  // Shrinking from 1 for 0.3 seconds leaves 0.7.
  world.Step(0.3);
  const float reached = scale();
  EXPECT_NEAR(reached, 0.7f, 0.03f);
  anim->Activate();
  // One frame changes the size by about 0.017, so it stays near 0.7; growth begun again from 0
  // would give about 0.02.
  world.StepFrame();
  EXPECT_NEAR(scale(), reached, 0.03f);
  world.Step(0.2);
  // From 0.7, a frame and 0.2 seconds of growth give about 0.92, inside the tolerance around 0.9.
  EXPECT_NEAR(scale(), 0.9f, 0.03f);
}

TEST_F(ScaleAnimationTest, DeactivatingAHiddenObjectDoesNothing) {
  anim->gameObject().SetActive(false);
  anim->Deactivate();
  EXPECT_FALSE(anim->despawning);
}

TEST_F(EffectsTest, ADelayedButtonWaitsForGameTime) {
  engine::GameObject* object = engine::CreateGameObject("Claim", canvas, false);
  auto& button = UiLook::AddButton(object, "Button", "Claim", {});
  auto& delayed = object->AddComponent<brimvale::DelayedActivityButton>();
  delayed.butt = &button;
  delayed.activityDelay = 0.5f;
  // Frozen before the button is shown, so none of its waiting time can pass until the scale is set
  // back to 1.
  engine::Time::SetTimeScale(0.0f);
  object->SetActive(true);
  EXPECT_FALSE(button.interactable);
  world.Step(3.0);
  EXPECT_FALSE(button.interactable) << "a frozen game keeps it disabled";
  engine::Time::SetTimeScale(1.0f);
  world.Step(0.4);
  EXPECT_FALSE(button.interactable);
  // 0.6 seconds of game time in all, past the delay of 0.5; the check at 0.4 was still short of
  // it.
  world.Step(0.2);
  EXPECT_TRUE(button.interactable);
}

TEST_F(EffectsTest, TheActiveInverterShowsItsObjectWhenTheSwitchIsOff) {
  auto& inverter = engine::CreateGameObject("Locked")->AddComponent<brimvale::ActiveInverter>();
  // The first true hides the inverter's own object, so the following false must work on an
  // inactive one.
  for (bool input : {true, false, true}) {
    inverter.SetInverseActive(input);
    EXPECT_EQ(inverter.gameObject().activeSelf(), !input);
  }
}

TEST_F(EffectsTest, AStoppedPooledEffectGoesBackToThePool) {
  engine::GameObject* poolObject = engine::CreateGameObject("Pool", nullptr, false);
  auto& pool = poolObject->AddComponent<ObjectPool>();
  pool.objectsToPool.push_back({"MergeParticles", [](engine::GameObject* parent) {
                                  engine::GameObject* o = engine::CreateGameObject("MergeParticles", parent, false);
                                  auto& ps = o->AddComponent<engine::ParticleSystem>();
                                  ps.startLifetime = {0.2f, 0.2f};
                                  o->AddComponent<brimvale::RepoolParticles>();
                                  return o;
                                },
                                1});
  poolObject->SetActive(true);
  engine::GameObject* effect = pool.GetFromPool("MergeParticles");
  EXPECT_EQ(pool.PooledCount("MergeParticles"), 0u);
  // Nothing here hands the effect back: the particles live 0.2 seconds, and once the system has
  // stopped the object has to return by itself.
  world.Step(1.5);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_EQ(pool.PooledCount("MergeParticles"), 1u);
}

// A stand-in for xdg-open that writes down how many arguments it got, and each one.
class FakeOpener {
 public:
  explicit FakeOpener(const std::filesystem::path& dir) : script_(dir / "fake-open"), out_(dir / "args.txt") {
    // The script writes to a temporary name and then renames it, so the result file appears
    // complete and a waiting reader cannot see half of it. The stream is a temporary and closes at
    // the end of this statement, before the script can be run.
    std::ofstream(script_) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out_.string() << ".tmp'\nmv '"
                           << out_.string() << ".tmp' '" << out_.string() << "'\n";
    // A newly written file is not executable, and the opener has to start it as a program.
    std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
  }
  std::string program() const { return script_.string(); }
  // Waits for the child to write its file.
  std::string Arguments() const {
    // Waits at most 500 times 10 ms, about 5 seconds. If the file never appears the text comes
    // back empty, so the comparison fails instead of hanging.
    for (int i = 0; i < 500 && !std::filesystem::exists(out_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool Ran() const { return std::filesystem::exists(out_); }

 private:
  std::filesystem::path script_, out_;
};

TEST_F(EffectsTest, ALinkReachesTheOpenerAsOneUntouchedArgument) {
  FakeOpener fake(world.dataDir());
  auto& link = engine::CreateGameObject("Privacy")->AddComponent<brimvale::OpenHyperlinks>();
  link.opener = std::make_shared<brimvale::LinkOpener>(fake.program());
  // A space, quotes, a semicolon, $() and backticks: passed through a shell, this text would be
  // split up or partly run.
  link.link = "https://example.org/a b?q=$(touch pwned);echo 'x'&y=`id`";
  ASSERT_TRUE(link.OpenLink());
  // The first line is the argument count, so 1 shows that the space did not split the link.
  EXPECT_EQ(fake.Arguments(), "1\n" + link.link + "\n");
  EXPECT_FALSE(std::filesystem::exists(world.dataDir() / "pwned"));
}

TEST_F(EffectsTest, OnlyWebLinksAreOpened) {
  FakeOpener fake(world.dataDir());
  brimvale::LinkOpener opener(fake.program());
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "--help", "", "httpx://a", "ftp://a"})
    EXPECT_FALSE(opener.Open(refused)) << refused;
  // These are put to IsWebLink() and not to Open(), since opening them would run the script and
  // spoil the last check. The capital letters show that the case of the scheme does not matter.
  for (const char* web : {"http://a.example", "HTTPS://b.example/path"})
    EXPECT_TRUE(brimvale::LinkOpener::IsWebLink(web)) << web;
  // Gives a child started by mistake time to write its file before its absence is checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fake.Ran());
}

}  // namespace
