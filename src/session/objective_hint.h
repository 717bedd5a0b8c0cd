#pragma once
// ObjectiveHint: the level's one line of purpose ("Find a way out"), shown
// on its Text `delay` seconds after the level starts, held for showTime
// seconds, then faded out over fadeTime seconds and cleared. All times are
// scaled game time, so a pause (or the first controls help) holds it. The
// Text's own alpha is what it shows at full; the Text is empty before and
// after.

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/ui/text.h"

namespace creak {

class ObjectiveHint : public platform::Component {
 public:
  platform::Ref<platform::Text> objectiveText;
  std::string objective = "Find a way out";
  float delay = 0;       // seconds from the level start to the line
  float showTime = 5;    // seconds at full strength
  float fadeTime = 1.5;  // seconds of fading out

  /// True while the line is on screen (fading included).
  bool showing() const { return showing_; }

  void Start() override;

 private:
  platform::Sequence ShowThenFade();
  bool showing_ = false;
};

}  // namespace creak
