/*
 * Shows or hides the loading panel by switching its object's active state.
 */
#include "ui/windows/loading_screen.h"

#include "engine/game_object.h"

namespace vorn::ui {

void LoadingScreen::OnDisplay(bool display) {
  if (screenObject) screenObject->SetActive(display);
}

}  // namespace vorn::ui
