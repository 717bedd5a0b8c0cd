/*
 * Copies the value of each control that is present into the preference store; a null control is
 * skipped, so a setting its screen does not show keeps what was stored before.
 */
#include "persistence/settings_controls.h"

#include "persistence/preference_keys.h"

namespace creak {

void StoreSettings(platform::Preferences& store, const SettingsControls& controls) {
  if (controls.volume) WriteLoggingFailure(store, prefs::kVolume, controls.volume->value());
  if (controls.sensitivity) WriteLoggingFailure(store, prefs::kSensitivity, controls.sensitivity->value());
  if (controls.brightness) WriteLoggingFailure(store, prefs::kBrightness, controls.brightness->value());
  if (controls.invertLook)
    WriteLoggingFailure(store, prefs::kInvertLook, controls.invertLook->isOn() ? 1 : 0);
}

}  // namespace creak
