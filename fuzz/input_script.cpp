// Arbitrary bytes as an input script: parsing never crashes, and every line
// the runner accepts records as text that replays to the same event.
#include "app/input_script.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameEvent(const creak::ScriptEvent& a, const creak::ScriptEvent& b) {
  const platform::InputEvent &x = a.input, &y = b.input;
  return a.verb == b.verb && a.target == b.target && a.component == b.component && a.method == b.method &&
         a.args == b.args && x.kind == y.kind && x.name == y.name && SameBits(x.value, y.value) &&
         SameBits(x.position.x, y.position.x) && SameBits(x.position.y, y.position.y) && x.finger == y.finger;
}

// The one event that `line` parses to; traps when it is refused or is more.
creak::ScriptEvent Replay(const std::string& line) {
  std::vector<creak::ScriptEvent> again;
  if (!creak::ParseInputScript(line, again).ok() || again.size() != 1) __builtin_trap();
  return again[0];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<creak::ScriptEvent> events;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!creak::ParseInputScript(text, events).ok()) return 0;
  for (const creak::ScriptEvent& e : events) {
    // Actions are recorded as written; input as the runner applied it.
    if (!SameEvent(Replay("0 " + e.text), e)) __builtin_trap();
    if (e.verb == creak::ScriptEvent::Verb::Input &&
        !SameEvent(Replay("0 " + creak::FormatInputEvent(e.input)), e))
      __builtin_trap();
  }
  return 0;
}
