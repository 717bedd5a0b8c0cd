/*
 * Holds the one WindowSurface that all callers share, created on first use.
 */
#include "platform/render/window_surface_internal.h"

namespace platform::render_detail {

WindowSurface& ActiveWindow() {
  static WindowSurface surface;
  return surface;
}

}  // namespace platform::render_detail
