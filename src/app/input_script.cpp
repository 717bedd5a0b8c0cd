/*
 * Turns script text into time-ordered events, and input events back into script lines. A line is
 * split into words, its time and verb are checked, and the verb decides which members of the event
 * are filled; numbers and call arguments go through the small converters at the top. The first bad
 * line stops parsing with its line number, and the caller's list is replaced only when the whole
 * script is good. Names are quoted on the way out to suit the rules that split them on the way in.
 */
#include "app/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <utility>

#include "platform/core/message_text.h"
#include "platform/core/number_check.h"
#include "platform/core/number_text.h"

namespace creak {

using platform::InputEvent;
using platform::Status;
using platform::Value;

namespace {

// The whole word must be the number: from_chars stops at the first character it cannot use, so
// "1.5s" fails the end test. It does accept "inf" and "nan", which isfinite refuses.
bool ToDouble(const std::string& s, double& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// A float as the runner applies it: the text read straight to the nearest
// float (so recorded round-trip text replays bit for bit), finite only.
bool ToFloat(const std::string& s, float& out) {
  std::optional<float> f = platform::ParseFiniteFloat(s);
  if (f) out = *f;
  return f.has_value();
}

// A fraction or a value beyond long long fails here, and WordToValue then tries it as a double.
bool ToInt(const std::string& s, long long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Splits a line into words at blanks; "double quotes" keep blanks inside a
// word ("Mouse X"); `#` outside quotes starts a comment.
bool SplitWords(const std::string& line, std::vector<std::string>& out) {
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : line) {
    if (quoted) {
      if (c == '"')
        quoted = false;
      else
        word += c;
      continue;
    }
    if (c == '#') break;
    if (c == '"') {
      // Opening quotes start a word even if nothing follows, so "" gives an empty word. Quotes may
      // also sit inside one: a"b c"d becomes ab cd.
      quoted = inWord = true;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      // A carriage return counts as a blank, so lines ending in CR LF read the same.
      if (inWord) out.push_back(std::exchange(word, {}));
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) return false;
  if (inWord) out.push_back(word);
  return true;
}

std::string Quote(const std::string& name) {
  // Blanks split words and `#` starts a comment; inside quotes both are
  // kept (a name can hold no quote or line break: the parser never yields one).
  return name.find_first_of(" \t\r#") == std::string::npos && !name.empty() ? name : "\"" + name + "\"";
}

std::string FormatNumber(float v) { return platform::FormatFloatRoundTrip(v); }

}  // namespace

// The order of the tests decides the type: 5 is an integer, 5.0 a double, 1,2,3 an array of three
// doubles, and what fits nothing stays text.
Value WordToValue(const std::string& word) {
  if (word == "true") return Value(true);
  if (word == "false") return Value(false);
  if (word == "none") return Value();
  long long i;
  if (ToInt(word, i)) return Value(static_cast<int64_t>(i));
  double d;
  if (ToDouble(word, d)) return Value(d);
  if (std::count(word.begin(), word.end(), ',') == 2) {
    std::stringstream ss(word);
    std::string part;
    Value a = Value::MakeArray();
    bool ok = true;
    while (std::getline(ss, part, ',')) {
      double c;
      if (!ToDouble(part, c)) ok = false;
      a.Push(Value(c));
    }
    // The size test catches "1,2,", which has two commas but gives getline only two parts; it
    // stays text.
    if (ok && a.Size() == 3) return a;
  }
  return Value(word);
}

std::string FormatInputEvent(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::Axis:
      return "axis " + Quote(e.name) + " " + FormatNumber(e.value);
    case InputEvent::Kind::Press:
      return "press " + Quote(e.name);
    case InputEvent::Kind::Hold:
      return "hold " + Quote(e.name);
    case InputEvent::Kind::Release:
      return "release " + Quote(e.name);
    case InputEvent::Kind::Key:
      return "key " + Quote(e.name);
    case InputEvent::Kind::Pointer:
      // The parser takes just down, drag or up here, words that need no quotes.
      return "pointer " + e.name + " " + FormatNumber(e.position.x) + " " + FormatNumber(e.position.y) + " " +
             std::to_string(e.finger);
  }
  return "";
}

Status ParseInputScript(std::string_view text, std::vector<ScriptEvent>& out) {
  if (text.size() > kMaxInputScriptBytes)
    return Status::Error("input script of " + std::to_string(text.size()) + " bytes; at most " +
                         std::to_string(kMaxInputScriptBytes) + " are read");
  std::vector<ScriptEvent> events;
  std::istringstream in{std::string(text)};
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    auto fail = [&](const std::string& why) {
      return Status::Error("input script line " + std::to_string(lineNo) + ": " + why);
    };
    std::vector<std::string> w;
    if (!SplitWords(raw, w)) return fail("a quoted word is not closed");
    if (w.empty()) continue;
    // The verb starts as Input, so the axis, press, hold, release, key and pointer branches fill
    // in e.input alone.
    ScriptEvent e;
    e.line = lineNo;
    if (!ToDouble(w[0], e.time) || e.time < 0)
      return fail("expected a time in seconds, got " + platform::QuoteForMessage(w[0]));
    if (w.size() < 2) return fail("missing verb");
    const std::string& verb = w[1];
    size_t n = w.size() - 2;
    auto need = [&](size_t lo, size_t hi) { return n >= lo && n <= hi; };
    // Rebuilt from the words, so comments and extra blanks are gone and names are quoted again
    // where needed. The time is left out, because the recorder puts the frame's own time in front.
    for (size_t i = 1; i < w.size(); ++i) e.text += (i > 1 ? " " : "") + Quote(w[i]);
    if (verb == "axis") {
      if (!need(2, 2)) return fail("axis takes NAME VALUE");
      if (!ToFloat(w[3], e.input.value))
        return fail("axis value must be a finite number within the float range");
      e.input.kind = InputEvent::Kind::Axis;
      e.input.name = w[2];
    } else if (verb == "press" || verb == "hold" || verb == "release" || verb == "key") {
      if (!need(1, 1)) return fail(verb + " takes one name");
      e.input.kind = verb == "press"  ? InputEvent::Kind::Press
                     : verb == "hold" ? InputEvent::Kind::Hold
                     : verb == "key"  ? InputEvent::Kind::Key
                                      : InputEvent::Kind::Release;
      e.input.name = w[2];
    } else if (verb == "pointer") {
      if (!need(3, 4)) return fail("pointer takes down|drag|up X Y [FINGER]");
      if (w[2] != "down" && w[2] != "drag" && w[2] != "up")
        return fail("pointer phase must be down, drag or up");
      float x, y;
      long long finger = 0;
      if (!ToFloat(w[3], x) || !ToFloat(w[4], y))
        return fail("pointer position must be finite numbers within the float range");
      // Checked as a long long before the cast, so 2147483648 is refused instead of wrapping.
      if (n == 4 && (!ToInt(w[5], finger) || finger < 0 || finger > INT32_MAX))
        return fail("finger must be a whole number from 0 to 2147483647");
      e.input.kind = InputEvent::Kind::Pointer;
      e.input.name = w[2];
      e.input.position = {x, y};
      e.input.finger = static_cast<int>(finger);
    } else if (verb == "click") {
      if (!need(1, 1)) return fail("click takes one object id");
      e.verb = ScriptEvent::Verb::Click;
      e.target = w[2];
    } else if (verb == "call") {
      if (n < 3) return fail("call takes OBJECT_ID COMPONENT METHOD [ARG...]");
      e.verb = ScriptEvent::Verb::Call;
      e.target = w[2];
      e.component = w[3];
      e.method = w[4];
      for (size_t i = 5; i < w.size(); ++i) e.args.push_back(WordToValue(w[i]));
    } else if (verb == "dump") {
      if (!need(1, 1)) return fail("dump takes OBJECT_ID[.COMPONENT[.FIELD]] or *.TYPE[.FIELD]");
      e.verb = ScriptEvent::Verb::Dump;
      // Kept as written: the path is first resolved when the dump runs, so a wrong id shows up
      // then.
      e.target = w[2];
    } else if (verb == "screenshot") {
      if (!need(1, 2)) return fail("screenshot takes FILE [VIEW_ID]");
      e.verb = ScriptEvent::Verb::Screenshot;
      e.target = w[2];
      if (n == 2) e.view = w[3];
    } else {
      return fail("unknown verb " + platform::QuoteForMessage(verb));
    }
    events.push_back(std::move(e));
  }
  // RunHeadless walks the list once from front to back and needs it in time order. The sort is
  // stable, so events with equal times keep the order of the file.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  out = std::move(events);
  return Status::Ok();
}

}  // namespace creak
