#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine::ui {
class Text;
class Toggle;
}  // namespace engine::ui

namespace brimvale {

// The options window's switches: sound effects and music through the audio mixer, reminder
// notifications through the hook the notifications fill in. Their states are saved.
class OptionsMenu : public engine::Component {
 public:
  // Set by the notifications once they exist; until then the switch only keeps its state.
  static std::function<void(bool active)>& SetNotificationsActive();
  // "Version 0.1.0": the version the program was built as.
  static std::string VersionText();

  engine::Ref<engine::ui::Toggle> sfxToggle;
  engine::Ref<engine::ui::Toggle> musicToggle;
  engine::Ref<engine::ui::Toggle> notificationToggle;
  engine::Ref<engine::ui::Text> versionLabel;
  std::string communityLink;

  engine::ui::Toggle* SfxToggle() const { return sfxToggle.get(); }
  engine::ui::Toggle* MusicToggle() const { return musicToggle.get(); }
  engine::ui::Toggle* NotificationToggle() const { return notificationToggle.get(); }
  bool Muted() const { return muted; }
  void MuteAudio(bool mute) { muted = mute; }

  // Sets the three switches and applies each, also where a switch already showed the state.
  void SetSwitches(bool sfx, bool music, bool notifications);
  void OpenDiscord();

  void OnStart() override;

 private:
  static void ApplySfx(bool on);
  static void ApplyMusic(bool on);
  static void ApplyNotifications(bool on);

  bool muted = false;
  engine::Subscription sfxChanged;
  engine::Subscription musicChanged;
  engine::Subscription notificationChanged;
};

}  // namespace brimvale
