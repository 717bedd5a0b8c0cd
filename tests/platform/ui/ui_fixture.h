#pragma once
// Shared by the UI tests: an engine with the platform installed (screen
// 1280x720), pointer helpers that go through the virtual input queue like a
// device does, and two small components that record what reaches them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "scenarios/engine/test_engine.h"

namespace uitest {

/// Every pointer event that reached any PointerLog, as "label phase finger".
inline std::vector<std::string>& PointerEvents() {
  static std::vector<std::string> events;
  return events;
}

class PointerLog : public platform::Component, public platform::PointerHandler {
 public:
  std::string label = "?";
  platform::Vec2 lastLocal;  // last position in the own rect, from the conversion
  void OnPointerDown(const platform::PointerEventData& e) override { Note("down", e); }
  void OnDrag(const platform::PointerEventData& e) override { Note("drag", e); }
  void OnPointerUp(const platform::PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(const platform::PointerEventData& e) override { Note("click", e); }

 private:
  void Note(const char* phase, const platform::PointerEventData& e) {
    PointerEvents().push_back(label + " " + phase + " " + std::to_string(e.finger));
    if (auto* rt = GetComponent<platform::RectTransform>())
      platform::ScreenPointToLocalPointInRectangle(*rt, e.position, lastLocal);
  }
};

/// A target for event lists: counts calls and keeps the last number given.
class Receiver : public platform::Component {
 public:
  int hits = 0;
  float level = -1;
  std::vector<float> levels;
  void Hit() { ++hits; }
  void SetLevel(float v) {
    level = v;
    levels.push_back(v);
  }
};

inline void RegisterTestTypes() {
  auto& r = platform::TypeRegistry::Global();
  r.Add<PointerLog>("TestPointerLog").Field("label", &PointerLog::label);
  r.Add<Receiver>("TestReceiver")
      .State("hits", &Receiver::hits)
      .Method("Hit", &Receiver::Hit)
      .Method("SetLevel", &Receiver::SetLevel);
}

class UiTest : public ::testing::Test {
 public:  // helpers are public so that case tables' lambdas can use them
  UiTest() {
    RegisterTestTypes();
    PointerEvents().clear();
  }

  platform::Engine& engine() { return te.engine(); }
  platform::UiSystem& ui() { return *platform::UiSystem::Of(engine()); }
  void Load(const std::string& objectsJson) {
    te.Load(R"({"scene":"UiTest","objects":[)" + objectsJson + "]}");
  }
  platform::GameObject& Obj(const std::string& id) { return te.Object(id); }
  template <class T>
  T& Get(const std::string& id) {
    T* c = Obj(id).GetComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + id);
    return *c;
  }

  /// Queues a pointer event for the next frame (screen pixels, top-left origin).
  void Pointer(const char* phase, float x, float y, int finger = 0) {
    platform::InputEvent e;
    e.kind = platform::InputEvent::Kind::Pointer;
    e.name = phase;
    e.position = {x, y};
    e.finger = finger;
    engine().input().Queue(e);
  }
  void Step(int frames = 1) { te.Step(frames); }
  /// Down and up at one point, one frame each.
  void Tap(float x, float y) {
    Pointer("down", x, y);
    Step();
    Pointer("up", x, y);
    Step();
  }
  std::vector<std::string> TakeEvents() { return std::exchange(PointerEvents(), {}); }

  creak::testing::TestEngine te;
};

/// JSON of one UI object: `rect` is the RectTransform's fields, `more` any
/// further components (each a JSON object, comma separated).
inline std::string UiObject(const std::string& id, const std::string& parent, const std::string& rect,
                            const std::string& more = "") {
  std::string s = R"({"id":")" + id + R"(","name":")" + id + "\"";
  if (!parent.empty()) s += R"(,"parent":")" + parent + "\"";
  s += R"(,"components":[{"type":"RectTransform")" + (rect.empty() ? "" : "," + rect) + "}";
  if (!more.empty()) s += "," + more;
  return s + "]}";
}

/// A root canvas object at the default reference resolution 1280x720.
inline std::string CanvasObject(const std::string& id, const std::string& fields = "") {
  return R"({"id":")" + id + R"(","components":[{"type":"Canvas")" + (fields.empty() ? "" : "," + fields) +
         "}]}";
}

}  // namespace uitest
