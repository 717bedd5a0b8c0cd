#pragma once
// OfflineStart: carries the start scene on when the device has no network.
// The ad manager loads the next scene only after starting the services,
// which needs a connection; without one this component loads it instead,
// after the same delay (scaled time), so the game never stays on the blank
// start screen. With a connection it does nothing.

#include <string>

#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace creak {

class OfflineStart : public platform::Component {
 public:
  std::string sceneName = "Main";
  float delay = 1;

  void Start() override;

 private:
  platform::Sequence LoadAfterDelay();
};

}  // namespace creak
