/*
 * Shows one line of text per level start from a single timed sequence. The Text is looked up again
 * after each wait once the line is up, so the sequence still finishes if the Text goes away
 * meanwhile.
 */
#include "session/objective_hint.h"

#include <algorithm>

#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"

namespace creak {

CREAK_COMPONENT(ObjectiveHint) {
  component.Field("objectiveText", &ObjectiveHint::objectiveText)
      .Required()
      .Note("the Text that shows the line; empty before and after")
      .Field("objective", &ObjectiveHint::objective)
      .Note("the line")
      .Field("delay", &ObjectiveHint::delay)
      .Unit("s")
      .Min(0)
      .Note("from the level start, scaled time")
      .Field("showTime", &ObjectiveHint::showTime)
      .Unit("s")
      .Min(0)
      .Note("held at full strength")
      .Field("fadeTime", &ObjectiveHint::fadeTime)
      .Unit("s")
      .Min(0)
      .Note("fading out, then the Text is cleared")
      .Getter("showing", [](const ObjectiveHint& h) { return h.showing(); });
}

void ObjectiveHint::Start() {
  if (platform::Text* t = objectiveText.Get()) t->text.clear();
  StartSequence(ShowThenFade());
}

platform::Sequence ObjectiveHint::ShowThenFade() {
  if (delay > 0) co_await platform::wait(delay);
  platform::Text* t = objectiveText.Get();
  if (!t) co_return;
  // Read before the fade changes it; restored at the end, or later text would stay invisible.
  const float fullAlpha = t->alpha();
  t->text = objective;
  showing_ = true;
  co_await platform::wait(showTime);
  // With fadeTime 1.5, 0.75 s left gives half of fullAlpha. A fadeTime of 0 skips the loop, so the
  // division never sees zero.
  for (float left = fadeTime; left > 0;) {
    if ((t = objectiveText.Get())) t->SetAlpha(fullAlpha * std::clamp(left / fadeTime, 0.0f, 1.0f));
    co_await platform::next_frame();
    left -= engine().time().deltaTime;
  }
  if ((t = objectiveText.Get())) {
    t->text.clear();
    t->SetAlpha(fullAlpha);
  }
  showing_ = false;
}

}  // namespace creak
