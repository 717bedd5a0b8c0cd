#include "persistence/object_save_id.h"

#include <string>

#include "persistence/save_game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "world/door.h"
#include "world/lock.h"
#include "world/puzzle.h"
#include "world/trigger_events.h"

namespace creak {

namespace {

void SetFloat(platform::XmlElement& e, const char* name, float v) {
  e.SetAttribute(name, platform::FormatFloatRoundTrip(v));
}

void SetPosition(platform::XmlElement& e, const platform::Transform& t) {
  platform::Vec3 p = t.position();
  SetFloat(e, "x", p.x);
  SetFloat(e, "y", p.y);
  SetFloat(e, "z", p.z);
}

void SetAngles(platform::XmlElement& e, const platform::Transform& t) {
  platform::Vec3 r = t.eulerAngles();
  SetFloat(e, "rx", r.x);
  SetFloat(e, "ry", r.y);
  SetFloat(e, "rz", r.z);
}

}  // namespace

void ObjectSaveID::Awake() {
  if (!IsSaveableKind(objectType))
    platform::Log("ObjectSaveID on \"" + gameObject().name() + "\": objectType " +
                  std::to_string(static_cast<int>(objectType)) + " is not a saveable kind; it is not saved");
  else if (!HasKindComponent())
    platform::Log("ObjectSaveID on \"" + gameObject().name() +
                  "\": the component its objectType saves is missing; only its id is saved");
  if (SaveGameManager* manager = engine().FindObjectOfType<SaveGameManager>()) {
    saveManager = manager;
    manager->Register(*this);
  }
}

void ObjectSaveID::OnDestroy() {
  if (SaveGameManager* manager = saveManager.Get()) manager->Unregister(*this);
}

bool ObjectSaveID::HasKindComponent() const {
  switch (objectType) {
    case SaveObjectType::door:
      return GetComponent<Door>() != nullptr;
    case SaveObjectType::puzzle:
      return GetComponent<PuzzleBlock>() != nullptr;
    case SaveObjectType::locks:
      return GetComponent<Lock>() != nullptr;
    case SaveObjectType::triggerEvent:
      return GetComponent<TriggerEvents>() != nullptr;
    default:
      return true;
  }
}

platform::XmlElement ObjectSaveID::GetElement(platform::XmlElement gen) const {
  if (!IsSaveableKind(objectType)) return {};
  platform::XmlElement e = gen.AppendChild("instance");
  e.SetAttribute("id", std::to_string(objectID));
  if (!HasKindComponent()) return e;
  const platform::Transform& t = transform();
  switch (objectType) {
    case SaveObjectType::item:
      SetPosition(e, t);
      SetAngles(e, t);
      break;
    case SaveObjectType::door: {
      const Door* door = GetComponent<Door>();
      e.SetAttribute("locked", platform::FormatBoolText(door->locked));
      e.SetAttribute("state", std::to_string(door->state));
      e.SetAttribute("locks", std::to_string(door->locksCount));
      break;
    }
    case SaveObjectType::switchable:
      break;
    case SaveObjectType::puzzle:
      SetPosition(e, t);
      e.SetAttribute("puzzleID", std::to_string(GetComponent<PuzzleBlock>()->ID));
      break;
    case SaveObjectType::locks:
      SetPosition(e, t);
      SetAngles(e, t);
      e.SetAttribute("lockState", platform::FormatBoolText(GetComponent<Lock>()->isOpen));
      break;
    case SaveObjectType::triggerEvent:
      e.SetAttribute("state", platform::FormatBoolText(GetComponent<TriggerEvents>()->activated));
      break;
  }
  return e;
}

}  // namespace creak
