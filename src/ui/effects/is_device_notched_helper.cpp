/*
 * Takes the whole screen height as free, so the notch test comes out false.
 */
#include "ui/effects/is_device_notched_helper.h"

#include "engine/screen.h"

namespace brimvale {

int IsDeviceNotchedHelper::SafeAreaHeight() { return engine::Screen::height(); }

bool IsDeviceNotchedHelper::GetIsNotched() { return SafeAreaHeight() != engine::Screen::height(); }

}  // namespace brimvale
