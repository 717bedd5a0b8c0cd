/*
 * Gives the type registry the names under which the persistence components' fields, state and
 * methods are reached, with the same member names as the CREAK_COMPONENT declarations beside each
 * class.
 */
#include "persistence/persistence_types.h"

#include <string>

#include "persistence/object_save_id.h"
#include "persistence/save_game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace creak {

void RegisterPersistenceTypes(platform::TypeRegistry& r) {
  r.Add<ObjectSaveID>("ObjectSaveID")
      .Field("objectID", &ObjectSaveID::objectID)
      .Enum("objectType", &ObjectSaveID::objectType,
            {{"item", 0}, {"door", 1}, {"switchable", 2}, {"puzzle", 3}, {"locks", 4}, {"triggerEvent", 5}})
      .State("saveManager", &ObjectSaveID::saveManager);

  r.Add<SaveGameManager>("SaveGameManager")
      .State("gameControll", &SaveGameManager::gameControll)
      .State("savePath", &SaveGameManager::savePath)
      .Getter("objectsToSave",
              [](const SaveGameManager& m) {
                platform::Value ids = platform::Value::MakeArray();
                // Gives scene ids rather than pointers, in registration order; objectsToSave has
                // already dropped empty slots, so each pointer can be dereferenced.
                for (const ObjectSaveID* id : m.objectsToSave()) ids.Push(id->gameObject().sceneId());
                return ids;
              })
      .Field("saveFailedText", &SaveGameManager::saveFailedText)
      .Method("Save", &SaveGameManager::Save)
      .Method("Load", &SaveGameManager::Load);
}

}  // namespace creak
