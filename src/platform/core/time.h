#pragma once
// Frame time. Scaled values follow timeScale (0 freezes game time, waits
// and physics); unscaled values follow the frames as they are stepped.

#include <cstdint>

namespace platform {

struct Time {
  float deltaTime = 0;                  // scaled seconds of this frame
  float unscaledDeltaTime = 0;          // seconds of this frame
  double time = 0;                      // scaled seconds at the start of this frame
  double unscaledTime = 0;              // seconds at the start of this frame
  float timeScale = 1;                  // >= 0
  float fixedDeltaTime = 1.0f / 60.0f;  // physics step, seconds
  int maxFixedStepsPerFrame = 4;        // catch-up limit
  int64_t frameCount = 0;               // index of this frame, from 0
};

}  // namespace platform
