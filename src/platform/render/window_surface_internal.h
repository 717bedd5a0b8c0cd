#pragma once
// What the window shares with the renderer: the open window and its GL
// context as opaque handles (one window at a time), and whether a frame
// was drawn into its back buffer since the last present. It is
// process-wide because the window is: SDL and the GL driver hold one per
// process, whichever engine draws into it.

namespace platform::render_detail {

struct WindowSurface {
  void* window = nullptr;   // SDL window, null when none is open
  void* context = nullptr;  // its GL ES context
  bool frameDrawn = false;
  int generation = 0;  // counts the windows opened, so a new one is told from an old one
};

WindowSurface& ActiveWindow();

}  // namespace platform::render_detail
