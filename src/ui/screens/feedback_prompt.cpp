/*
 * Builds the whole feedback flow under one holder: the star prompt, the thank-you popup and the
 * store popup. FeedbackScreen makes the decisions; this code gives it the links, toggles and
 * popups it works on, and connects the buttons to it. The subscriptions are stored on the holder,
 * and the returned Parts point at the pieces built.
 */
#include "ui/screens/feedback_prompt.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui/effects/game_links.h"
#include "ui/feedback_screen.h"
#include "ui/windows/confirm_popup.h"
#include "ui/windows/ui_look.h"
#include "ui/windows/ui_popup.h"

namespace brimvale {

namespace {

using engine::GameObject;

constexpr glm::vec4 kUnlitStar{0.55f, 0.50f, 0.56f, 0.45f};
constexpr float kStarSize = 118.0f;

// Keeps the prompt's own connections while the prompt lives.
class FeedbackLinks : public engine::Component {
 public:
  std::vector<engine::Subscription> links;
};

engine::ui::Toggle& AddStar(GameObject* panel, int index) {
  // Centres the row on the third star: with a step of 118 + 14 = 132, the five sit at x = -264,
  // -132, 0, 132 and 264.
  const glm::vec2 at{(static_cast<float>(index) - 2.0f) * (kStarSize + 14.0f), -40.0f};
  auto& unlit = UiLook::AddImage(panel, "Star" + std::to_string(index + 1), "art/icons/star.svg",
                                 {kStarSize, kStarSize}, at);
  unlit.color = kUnlitStar;
  unlit.raycastTarget = true;
  auto& lit = UiLook::AddImage(&unlit.gameObject(), "Lit", "art/icons/star.svg", {kStarSize, kStarSize});
  // The lit image lies over the unlit one, which is the one meant to take the taps.
  lit.raycastTarget = false;
  auto& star = unlit.gameObject().AddComponent<engine::ui::Toggle>();
  star.targetGraphic = &unlit;
  star.graphic = &lit;
  return star;
}

}  // namespace

FeedbackPrompt::Parts FeedbackPrompt::Build(GameObject* canvas) {
  Parts parts;
  GameObject* holder = UiLook::MakeChild(canvas, "Feedback", false);
  UiLook::AddStretched(holder);
  auto& screen = holder->AddComponent<FeedbackScreen>();
  auto& links = holder->AddComponent<FeedbackLinks>().links;
  const GameLinks gameLinks = GameLinks::Load();
  // Copied once at build time; an empty link is later refused by LinkOpener with a warning.
  screen.playStoreLink = gameLinks.playStoreLink;
  screen.communityLink = gameLinks.communityLink;
  parts.screen = &screen;

  GameObject* prompt = UiLook::BuildPopup(holder, "FeedbackPrompt", "Enjoying Brimvale?",
                                          "Tap the stars you would give it.", false);
  parts.prompt = &prompt->AddComponent<UIPopup>();
  GameObject* panel = prompt->FindChild("Panel");
  // Moves the message up to leave room for the stars, which sit at y = -40. The child names must
  // match those BuildPopup gives.
  panel->FindChild("Body")->GetComponent<engine::ui::Text>()->rectTransform()->SetAnchoredPosition({0.0f, 100.0f});
  // Stars are added in order because a toggle's place in allToggles is its rating. The count is
  // tied to FeedbackScreen::Submit, which takes 4 as the top rating.
  for (int i = 0; i < 5; ++i) {
    auto& star = AddStar(panel, i);
    parts.stars.emplace_back(&star);
    screen.allToggles.emplace_back(&star);
    engine::Ref<FeedbackScreen> self(&screen);
    // The new state is ignored: tapping a lit star turns it off, yet still counts as choosing it,
    // and UpdateToggles lights it again. Tapping the third star sends 2.
    links.push_back(star.onValueChanged.Connect([self, i](bool) {
      if (self) self->OnSelectRating(i);
    }));
  }
  auto& later = UiLook::AddButton(panel, "NotNow", "Not now", {0.0f, -190.0f}, "art/ui/button.svg", {300.0f, 100.0f});
  engine::Ref<UIPopup> promptRef = parts.prompt;
  // Only hides the prompt. FeedbackCompleted stays as it was, so a later level change can ask
  // again.
  links.push_back(later.onClick.Connect([promptRef] {
    if (promptRef) promptRef->Hide();
  }));
  // Without this reference, OpenFeedbackForm waits and then ends without showing anything.
  screen.feedbackDisplay = parts.prompt;

  const auto thanks = ConfirmPopup::Build(holder, "FeedbackThanks", "Thank you!",
                                          "Your stars help us make Brimvale better. Tell us more in our community.",
                                          "Community");
  // Replaces the cancel button's label, as there is nothing to cancel in a thank-you note.
  thanks.cancel->gameObject().FindChild("Label")->GetComponent<engine::ui::Text>()->text = "OK";
  parts.thanks = thanks.popup;
  parts.community = thanks.confirm;
  screen.thanksScreen = thanks.popup;

  const auto store = ConfirmPopup::Build(holder, "FeedbackStore", "Thank you!",
                                         "Would you rate Brimvale on the store too?", "Rate it");
  store.cancel->gameObject().FindChild("Label")->GetComponent<engine::ui::Text>()->text = "Later";
  parts.store = store.popup;
  parts.rateOnStore = store.confirm;
  // Submit shows this popup for five stars and the thanks for fewer.
  screen.storeScreen = store.popup;

  engine::Ref<FeedbackScreen> self(&screen);
  engine::Ref<UIPopup> thanksRef = thanks.popup;
  // The popup and the screen are held as separate references and tested separately, so the link
  // can open even if the popup is gone.
  links.push_back(thanks.confirm->onClick.Connect([self, thanksRef] {
    if (thanksRef) thanksRef->Hide();
    if (self) self->OpenDiscord();
  }));
  engine::Ref<UIPopup> storeRef = store.popup;
  links.push_back(store.confirm->onClick.Connect([self, storeRef] {
    if (storeRef) storeRef->Hide();
    if (self) self->OpenStorePage();
  }));
  // Activated last, once the popups, toggles and handlers are all in place.
  holder->SetActive(true);
  return parts;
}

}  // namespace brimvale
