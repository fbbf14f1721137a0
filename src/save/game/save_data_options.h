/*
 * Stores three independent on/off flags, each visited under its own name; a fresh record has all
 * of them off until a caller or a loaded save sets them.
 */
#pragma once

#include "save/save_data.h"

namespace brimvale::save {

// The options window's three switches.
class SaveDataOptions : public vorn::save::SaveData<SaveDataOptions> {
 public:
  bool sfxToggle = false;
  bool musicToggle = false;
  bool notificationToggle = false;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("sfxToggle", sfxToggle);
    v("musicToggle", musicToggle);
    v("notificationToggle", notificationToggle);
  }
};

}  // namespace brimvale::save
