#pragma once

#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine
namespace brimvale::save {
class DeleteDataController;
}
namespace vorn::online_services {
class AnalyticsInitialiser;
}

namespace brimvale {

class OptionsMenu;
class UIPopup;
class UIWindow;

// The field's options window: the player's account (id, and linking the platform's own sign-in
// so progress survives a new phone), the sound, music, reminder and analytics switches, moving
// the save out and back in, the community link, deleting the player's data, and the version.
class OptionsWindow {
 public:
  struct Parts {
    engine::Ref<UIWindow> window;
    engine::Ref<OptionsMenu> menu;
    engine::Ref<engine::ui::Toggle> sfx;
    engine::Ref<engine::ui::Toggle> music;
    engine::Ref<engine::ui::Toggle> notifications;
    engine::Ref<engine::ui::Toggle> analytics;
    engine::Ref<engine::ui::Button> exportSave;
    engine::Ref<engine::ui::Button> importSave;
    engine::Ref<engine::ui::Button> community;
    engine::Ref<engine::ui::Button> deleteData;
    engine::Ref<engine::ui::Text> version;

    engine::Ref<UIPopup> deleteConfirm;
    engine::Ref<engine::ui::Text> deleteConfirmText;
    engine::Ref<engine::ui::Button> deleteConfirmButton;
    engine::Ref<save::DeleteDataController> deletion;

    engine::Ref<UIPopup> importConfirm;
    engine::Ref<engine::ui::Button> importFromClipboard;
    engine::Ref<engine::ui::Button> importFromFile;
  };

  // What the confirmation says goes: this device's records and, when signed in, the account's.
  static const char* DeleteConfirmText(bool signedIn);

  // Hidden: the window under `windowsCanvas`, its confirmations under `popupsCanvas`. The
  // analytics switch drives `analytics` when given.
  static Parts Build(engine::GameObject* windowsCanvas, engine::GameObject* popupsCanvas,
                     vorn::online_services::AnalyticsInitialiser* analytics = nullptr);
};

}  // namespace brimvale
