#pragma once
// DestroyDelay: removes its object a fixed time after the level starts.
//
// Designer fields:
//   destroyDelay  float  seconds of scaled game time from the level start (0);
//                        0 removes the object at the end of the first frame
//                        after the start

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
