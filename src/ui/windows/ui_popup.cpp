#include "ui/windows/ui_popup.h"

#include "engine/game_object.h"
#include "ui/windows/ui_manager.h"

namespace brimvale {

void UIPopup::Show() {
  if (auto* manager = UIManager::instance()) manager->AddPopup(this);
  // The newest popup is the top of the stack, so it draws over the ones already open.
  gameObject().SetAsLastSibling();
  gameObject().SetActive(true);
}

void UIPopup::Hide() {
  if (auto* manager = UIManager::instance()) manager->RemovePopup(this);
  extraCloseAction.Invoke();
  gameObject().SetActive(false);
}

}  // namespace brimvale
