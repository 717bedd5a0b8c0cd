#pragma once
// The screen edges a device keeps for itself: a phone's notch, rounded
// corners and home indicator. The UI keeps its controls inside them
// (platform/ui/safe_area.h).

namespace platform {

/// Screen pixels taken by the device at each edge; never negative.
struct SafeAreaInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const SafeAreaInsets&) const = default;
};

}  // namespace platform
