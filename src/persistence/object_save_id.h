#pragma once
// ObjectSaveID: makes its object saveable, by an identity unique among the
// level's saveable objects and a kind (item, door, switchable, puzzle,
// locks or triggerEvent). It registers with the level's SaveGameManager
// when the object is first active and leaves the registry when the object
// is destroyed, so used-up objects are absent from the next save (and are
// removed again when that save is continued).
//
// A door, puzzle block, lock or trigger needs its Door, PuzzleBlock, Lock or
// TriggerEvents on the same object; without it the object is saved by its id
// alone and left as designed at load.

#include <cstddef>

#include "persistence/save_object_type.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/xml/xml_writer.h"

namespace creak {

class SaveGameManager;

class ObjectSaveID : public platform::Component {
 public:
  int objectID = 0;
  SaveObjectType objectType = SaveObjectType::door;
  platform::Ref<SaveGameManager> saveManager;

  /// Writes this object's "instance" element (attributes in the file's
  /// order for its kind) into the save document being written; for a kind
  /// outside the table writes nothing and returns false.
  bool GetElement(platform::XmlWriter& out) const;
  /// The component its kind saves, present on the object (item and
  /// switchable need none).
  bool HasKindComponent() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class SaveGameManager;
  size_t registrySlot_ = 0;  // kept by the manager
};

}  // namespace creak
