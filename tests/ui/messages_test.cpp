/*
 * Checks how a message handler lends toasts from a fixed pool and gets them back. The fixture
 * builds the handler, steps one frame so that the pool exists, and then reads the result through
 * two views: the handler's free list and the active children of its object. Showing a message
 * moves a toast out of the free list and activates it, and stepping the world lets its time run
 * out and return it.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/windows/message.h"
#include "ui/windows/message_handler.h"
#include "ui/windows/ui_look.h"
#include "uiparts_fixture.h"

namespace {

using brimvale::Message;
using brimvale::MessageHandler;

class MessagesTest : public uiparts_testing::UiPartsFixture {
 protected:
  MessagesTest() {
    // Created inactive, so the template is in place before the handler starts and builds its pool
    // from it.
    engine::GameObject* object = engine::CreateGameObject("Messages", canvas, false);
    handler = &object->AddComponent<MessageHandler>();
    handler->messageTemplate = brimvale::UiLook::BuildToast;
    object->SetActive(true);
    handler->SetMessagesEnabled(true);
    world.StepFrame();  // the pool is filled when the handler starts
  }

  // Walks the handler's children in sibling order, so the result follows the drawing order and not
  // the order of the calls.
  std::vector<Message*> Visible() const {
    std::vector<Message*> out;
    for (const auto& child : handler->gameObject().children())
      if (child->activeSelf()) out.push_back(child->GetComponent<Message>());
    return out;
  }

  MessageHandler* handler = nullptr;
};

TEST_F(MessagesTest, APoolOfFiveInactiveToastsIsMadeAtStart) {
  EXPECT_EQ(handler->bufferedMessages.size(), 5u);
  EXPECT_EQ(handler->gameObject().childCount(), 5u);
  EXPECT_TRUE(Visible().empty());
}

TEST_F(MessagesTest, NothingShowsWhileMessagesAreDisabled) {
  handler->SetMessagesEnabled(false);
  handler->ShowMessage("Hidden");
  EXPECT_TRUE(Visible().empty());
  EXPECT_EQ(handler->bufferedMessages.size(), 5u);
}

TEST_F(MessagesTest, AToastIsOpaqueForThreeQuartersOfItsTimeThenFadesAndReturns) {
  handler->ShowMessage("Not enough gold");
  auto visible = Visible();
  ASSERT_EQ(visible.size(), 1u);
  Message* toast = visible[0];
  EXPECT_EQ(toast->Display->text, "Not enough gold");
  EXPECT_EQ(handler->bufferedMessages.size(), 4u);

  struct Sample {
    double at;
    float alpha;
  };
  double elapsed = 0.0;
  // The toast lasts 2 s, opaque for the first 1.5 s and fading over the last 0.5 s. At 1.75 s half
  // the fade is left, giving 0.5, and at 1.9 s 0.1 / 0.5 gives 0.2.
  for (const Sample& s : {Sample{1.45, 1.0f}, Sample{1.75, 0.5f}, Sample{1.9, 0.2f}}) {
    world.Step(s.at - elapsed);
    elapsed = s.at;
    EXPECT_NEAR(toast->Group->alpha, s.alpha, 0.05f) << "at " << s.at << " s";
  }
  world.Step(2.0 - elapsed);
  EXPECT_TRUE(toast->gameObject().activeSelf()) << "still up until its time has run below zero";
  world.StepFrames(2);
  EXPECT_FALSE(toast->gameObject().activeSelf());
  EXPECT_EQ(handler->bufferedMessages.size(), 5u);
  EXPECT_EQ(handler->bufferedMessages.back().get(), toast) << "back at the end of the pool";
}

TEST_F(MessagesTest, ASixthMessageIsDroppedAndTheSameToastsAreReused) {
  std::set<Message*> first;
  // No frame runs between these calls, so no toast can return: five empty the pool and the sixth,
  // "Message 5", finds none.
  for (int i = 0; i < 6; ++i) handler->ShowMessage("Message " + std::to_string(i));
  for (Message* m : Visible()) first.insert(m);
  ASSERT_EQ(first.size(), 5u);
  for (Message* m : first) EXPECT_NE(m->Display->text, "Message 5");

  world.Step(2.2);
  EXPECT_TRUE(Visible().empty());
  handler->ShowMessage("Again");
  auto again = Visible();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_TRUE(first.count(again[0])) << "a toast from the pool, not a new one";
  EXPECT_EQ(handler->gameObject().childCount(), 5u);
}

TEST_F(MessagesTest, TheShortFormDrawsOnTopAndTheTimedFormBeneath) {
  handler->ShowMessage("Top");
  handler->ShowMessage("Beneath", 5.0f);
  // A reference to the live child list, so the checks after the later ShowMessage see the new
  // order. The front child is drawn first and therefore lies beneath.
  const auto& children = handler->gameObject().children();
  EXPECT_EQ(children.front()->GetComponent<Message>()->Display->text, "Beneath");
  EXPECT_FLOAT_EQ(children.front()->GetComponent<Message>()->time, 5.0f);
  handler->ShowMessage("Newest");
  EXPECT_EQ(children.back()->GetComponent<Message>()->Display->text, "Newest");
}

}  // namespace
