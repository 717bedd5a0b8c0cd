#pragma once
// --no-enemy: keeps the level's enemy out for good. Its behaviour and its
// sounds are switched off and its object kept inactive, before and after
// every frame, so a respawn that brings it back has it gone again before
// anything sees or hears it. (What its sounds played while the level loaded,
// before the first frame, has been played.)

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/handle.h"

namespace creak {

class EnemyOut {
 public:
  /// Once per frame, before and after it runs.
  void Apply(platform::Engine& engine);

 private:
  std::string scene_;  // the scene the enemies below were found in
  std::vector<platform::ObjectRef> enemies_;
};

}  // namespace creak
