/*
 * Watches the creature level stats and, at the trigger level, starts a routine that waits for a
 * quiet screen before showing the prompt. A tapped star goes through OnSelectRating, which redraws
 * the row and submits; Submit reads the rating back from the toggles and picks the next popup.
 * FeedbackCompleted then stops further prompts.
 */
#include "ui/feedback_screen.h"

#include <spdlog/spdlog.h>

#include "core/stat_tracking.h"
#include "engine/routine.h"
#include "engine/ui/toggle.h"
#include "ui/audio/audio_manager.h"
#include "ui/effects/link_opener.h"
#include "ui/windows/ui_manager.h"
#include "ui/windows/ui_popup.h"
#include "ui/windows/ui_window.h"

namespace brimvale {

namespace {

bool NothingOpen() {
  const auto* popups = UIManager::instance();
  return !UIWindow::IsWindowActive() && !(popups && popups->IsPopupShowing());
}

void OpenLink(const std::string& link, const char* what) {
  if (!LinkOpener().Open(link)) spdlog::warn("Could not open the {} '{}'", what, link);
}

}  // namespace

void FeedbackScreen::OnStart() {
  auto* stats = StatTracking::Instance();
  if (!stats) return;
  for (const char* stat : kMaxLevelStats)
    statChanges.push_back(stats->SubscribeToStatChangeEvent(stat, [this](double value) {
      if (value >= kTriggerLevel) OpenFeedbackForm();
    }));
}

void FeedbackScreen::OpenFeedbackForm() {
  if (FeedbackCompleted) return;
  // The routine outlives this temporary lambda, and captures would die with it; a parameter is
  // copied into the coroutine's own frame.
  StartRoutine([](FeedbackScreen* self) -> engine::Routine {
    co_await engine::WaitSeconds(kOpenDelay);
    co_await engine::WaitUntil(NothingOpen);
    // Answered while this one waited (another change started its own wait).
    if (self->FeedbackCompleted || !self->feedbackDisplay) co_return;
    self->feedbackDisplay->Show();
  }(this));
}

void FeedbackScreen::OnSelectRating(int selected) {
  if (auto* audio = vorn::ui::AudioManager::Instance()) audio->Play("Click");
  // Must come before Submit, which reads the rating from the toggles.
  UpdateToggles(selected);
  Submit();
}

void FeedbackScreen::UpdateToggles(int end) {
  // Set without notifying, since a change event would come back as another selection. An end of 2
  // lights stars 0 to 2, and GetRating then returns 2.
  for (int i = 0; i < static_cast<int>(allToggles.size()); ++i)
    if (allToggles[i]) allToggles[i]->SetIsOnWithoutNotify(i <= end);
}

int FeedbackScreen::GetRating() const {
  for (int i = static_cast<int>(allToggles.size()) - 1; i >= 0; --i)
    if (allToggles[i] && allToggles[i]->isOn()) return i;
  return 0;
}

void FeedbackScreen::Submit() {
  // Ratings count from 0, so 4 is the fifth star; four stars give 3 and lead to the thanks.
  UIPopup* next = GetRating() < 4 ? thanksScreen.get() : storeScreen.get();
  if (feedbackDisplay) feedbackDisplay->Hide();
  if (next) next->Show();
  FeedbackCompleted = true;
}

void FeedbackScreen::OpenStorePage() { OpenLink(playStoreLink, "store page"); }

void FeedbackScreen::OpenDiscord() { OpenLink(communityLink, "community link"); }

}  // namespace brimvale
