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

void AppendFloat(platform::XmlElement& e, const char* name, float v) {
  e.AppendAttribute(name, platform::FormatFloatRoundTrip(v));
}

void AppendPosition(platform::XmlElement& e, const platform::Transform& t) {
  platform::Vec3 p = t.position();
  AppendFloat(e, "x", p.x);
  AppendFloat(e, "y", p.y);
  AppendFloat(e, "z", p.z);
}

void AppendAngles(platform::XmlElement& e, const platform::Transform& t) {
  platform::Vec3 r = t.eulerAngles();
  AppendFloat(e, "rx", r.x);
  AppendFloat(e, "ry", r.y);
  AppendFloat(e, "rz", r.z);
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
  e.AppendAttribute("id", std::to_string(objectID));
  const platform::Transform& t = transform();
  switch (objectType) {
    case SaveObjectType::item:
      AppendPosition(e, t);
      AppendAngles(e, t);
      break;
    case SaveObjectType::door:
      if (const Door* door = GetComponent<Door>()) {
        e.AppendAttribute("locked", platform::FormatBoolText(door->locked));
        e.AppendAttribute("state", std::to_string(door->state));
        e.AppendAttribute("locks", std::to_string(door->locksCount));
      }
      break;
    case SaveObjectType::switchable:
      break;
    case SaveObjectType::puzzle:
      if (const PuzzleBlock* block = GetComponent<PuzzleBlock>()) {
        AppendPosition(e, t);
        e.AppendAttribute("puzzleID", std::to_string(block->ID));
      }
      break;
    case SaveObjectType::locks:
      if (const Lock* lock = GetComponent<Lock>()) {
        AppendPosition(e, t);
        AppendAngles(e, t);
        e.AppendAttribute("lockState", platform::FormatBoolText(lock->isOpen));
      }
      break;
    case SaveObjectType::triggerEvent:
      if (const TriggerEvents* trigger = GetComponent<TriggerEvents>())
        e.AppendAttribute("state", platform::FormatBoolText(trigger->activated));
      break;
  }
  return e;
}

}  // namespace creak
