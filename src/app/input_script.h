#pragma once
// Input scripts: one event per line, `TIME VERB ARGS`. Times are seconds
// since the run began (frames x --dt: a pause does not stop this clock);
// `#` starts a comment; "double quotes" keep a name with blanks in one word
// ("Mouse X"). Verbs: axis NAME VALUE, press NAME,
// hold NAME, release NAME, key NAME, pointer down|drag|up X Y [FINGER],
// click OBJECT_ID, call OBJECT_ID COMPONENT METHOD [ARG...],
// dump OBJECT_ID[.COMPONENT[.FIELD]] (or *.TYPE[.FIELD]: every active object
// with a TYPE), screenshot FILE [VIEW_ID] (VIEW_ID: an object whose position
// and rotation the main camera draws from).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/status.h"
#include "platform/core/value.h"
#include "platform/input/virtual_input.h"

namespace creak {

struct ScriptEvent {
  enum class Verb { Input, Click, Call, Dump, Screenshot };
  double time = 0;
  Verb verb = Verb::Input;
  platform::InputEvent input;         // Verb::Input
  std::string target;                 // object id (click, call), path (dump), file (screenshot)
  std::string component, method;      // call
  std::string view;                   // screenshot: the viewpoint's object id, or empty
  std::vector<platform::Value> args;  // call
  std::string text;                   // the line as written, for --record
  int line = 0;
};

/// Largest script read: 64 MiB, well above an hour of recorded play (60
/// frames a second with stick and look input every frame is about 35 MB).
constexpr size_t kMaxInputScriptBytes = size_t{64} << 20;

/// Parses a whole script; events come back sorted by time (stable). Times
/// and numbers are finite; a script above kMaxInputScriptBytes is refused.
platform::Status ParseInputScript(std::string_view text, std::vector<ScriptEvent>& out);
/// A runner word as a Value: integer, number, true/false, none, x,y,z or text.
platform::Value WordToValue(const std::string& word);
/// The script line (without time) that replays an input event.
std::string FormatInputEvent(const platform::InputEvent& e);

}  // namespace creak
