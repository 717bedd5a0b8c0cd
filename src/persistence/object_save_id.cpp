/*
 * Ties an object to the level's save. On waking it hands itself to the SaveGameManager the engine
 * finds, and on destruction it leaves that same manager. In between, a save calls GetElement,
 * which writes one "instance" element with the object's id and the values of its kind. The load
 * keeps an object because its id is found in the file, so an object without its kind's component
 * still writes an element.
 */
#include "persistence/object_save_id.h"

#include <string>

#include "persistence/save_game_manager.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "world/door.h"
#include "world/lock.h"
#include "world/puzzle.h"
#include "world/trigger_events.h"

namespace creak {

// The numbers beside the kind names equal the values of SaveObjectType; a kind added there needs
// its entry here too.
CREAK_COMPONENT(ObjectSaveID) {
  component.Field("objectID", &ObjectSaveID::objectID)
      .Note("identity within the level; unique among its saveable objects")
      .Enum("objectType", &ObjectSaveID::objectType,
            {{"item", 0}, {"door", 1}, {"switchable", 2}, {"puzzle", 3}, {"locks", 4}, {"triggerEvent", 5}})
      .State("saveManager", &ObjectSaveID::saveManager)
      .Note("the manager it registered with");
}

namespace {

void AppendFloat(platform::XmlWriter& e, const char* name, float v) { e.FloatAttribute(name, v); }

void AppendPosition(platform::XmlWriter& e, const platform::Transform& t) {
  platform::Vec3 p = t.position();
  AppendFloat(e, "x", p.x);
  AppendFloat(e, "y", p.y);
  AppendFloat(e, "z", p.z);
}

// The r prefix keeps the angles apart from the position's x, y and z, since items and locks carry
// both sets in one element.
void AppendAngles(platform::XmlWriter& e, const platform::Transform& t) {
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
  // Without a manager saveManager stays null, and OnDestroy then has nothing to leave.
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
    // Item and switchable land here because they need no component; so does a number outside the
    // enum, which Awake tests for first.
    default:
      return true;
  }
}

bool ObjectSaveID::GetElement(platform::XmlWriter& e) const {
  // Tested before Open, so a kind outside 0 to 5 leaves no half-written element in the document.
  if (!IsSaveableKind(objectType)) return false;
  e.Open("instance");
  e.Attribute("id", objectID);
  const platform::Transform& t = transform();
  switch (objectType) {
    case SaveObjectType::item:
      AppendPosition(e, t);
      AppendAngles(e, t);
      break;
    case SaveObjectType::door:
      // If the Door is missing, the element closes with the id alone, and the load then logs the
      // object and leaves it as it is.
      if (const Door* door = GetComponent<Door>()) {
        e.Attribute("locked", platform::FormatBoolText(door->locked));
        e.Attribute("state", door->state);
        e.Attribute("locks", door->locksCount);
      }
      break;
    case SaveObjectType::switchable:
      // The id is the whole record: being in the file is what keeps a switchable object in the
      // level.
      break;
    case SaveObjectType::puzzle:
      if (const PuzzleBlock* block = GetComponent<PuzzleBlock>()) {
        AppendPosition(e, t);
        e.Attribute("puzzleID", block->ID);
      }
      break;
    case SaveObjectType::locks:
      if (const Lock* lock = GetComponent<Lock>()) {
        AppendPosition(e, t);
        AppendAngles(e, t);
        e.Attribute("lockState", platform::FormatBoolText(lock->isOpen));
      }
      break;
    case SaveObjectType::triggerEvent:
      if (const TriggerEvents* trigger = GetComponent<TriggerEvents>())
        e.Attribute("state", platform::FormatBoolText(trigger->activated));
      break;
  }
  e.Close();
  return true;
}

}  // namespace creak
