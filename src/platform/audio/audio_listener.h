#pragma once
// AudioListener: the ears. Put one on the player's camera; positional
// sounds are panned and attenuated from its position and facing. Without
// an enabled listener the ears stay at the world origin facing +Z; with
// several, the first enabled one is used.

#include "platform/core/component.h"

namespace platform {

class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
