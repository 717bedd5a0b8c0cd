#pragma once
// DestroyDelay: removes its object a fixed time (scaled game seconds) after
// the level starts; 0 removes it at the end of the first frame after the
// start.

#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace creak {

class DestroyDelay : public platform::Component {
 public:
  float destroyDelay = 0;

  void Start() override;

 private:
  platform::Sequence DestroyAfterDelay();
};

}  // namespace creak
