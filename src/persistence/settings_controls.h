#pragma once
// The settings controls the main menu and the pause panel share: volume,
// look sensitivity, brightness and invert-look. Each control is optional
// (null: that screen does not show it).

#include "platform/storage/preferences.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace creak {

struct SettingsControls {
  platform::Slider* volume = nullptr;
  platform::Slider* sensitivity = nullptr;
  platform::Slider* brightness = nullptr;
  platform::Toggle* invertLook = nullptr;
};

/// Stores what each control shows as "Volume", "Sensitivity", "Brightness"
/// and "InvertLook" (1 or 0). A failed write is logged by the store, which
/// keeps the value for the next write that succeeds.
void StoreSettings(platform::Preferences& store, const SettingsControls& controls);

}  // namespace creak
