/*
 * Keeps a level's saveable objects in a list of slots and turns that list into the save file and
 * back. Save builds the document from the slots and the session's life count, writes it and leaves
 * for the menu only if that succeeded. The first Update may run Load, which passes through
 * LoadText to ApplySavedState and from there to ApplyElement for each object that has an element.
 * Registration order fixes the order of both writing and restoring. While either walks the slots,
 * walking_ holds off compaction, so slot indexes stay put.
 */
#include "persistence/save_game_manager.h"

#include <cmath>
#include <optional>
#include <vector>

#include "persistence/object_save_id.h"
#include "persistence/preference_keys.h"
#include "persistence/save_session.h"
#include "persistence/saved_values.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/core/number_text.h"
#include "platform/storage/storage.h"
#include "platform/xml/xml_writer.h"
#include "world/door.h"
#include "world/lock.h"
#include "world/puzzle.h"
#include "world/trigger_events.h"

namespace creak {

CREAK_COMPONENT(SaveGameManager) {
  component.State("gameControll", &SaveGameManager::gameControll)
      .Note("the GameControll on this object, as its SaveSession (persistence/save_session.h)")
      .State("savePath", &SaveGameManager::savePath)
      .Getter("objectsToSave",
              [](const SaveGameManager& m) {
                platform::Value ids = platform::Value::MakeArray();
                for (const ObjectSaveID* id : m.objectsToSave()) ids.Push(id->gameObject().sceneId());
                return ids;
              })
      .Note("the registered objects' scene ids, in registration order")
      .Field("saveFailedText", &SaveGameManager::saveFailedText)
      .Note("shown when a save fails; hidden again once the pause panel closes")
      .Method("Save", &SaveGameManager::Save)
      .Note("writes the save and leaves for the main menu; a failed write keeps the player in the level")
      .Method("Load", &SaveGameManager::Load)
      .Note("puts the saved state back");
}

void SaveGameManager::Awake() {
  const std::string& folder = engine().storage().persistentDataPath();
  // With no data folder savePath stays empty, which Save later reports as a failure instead of
  // writing to a path of its own making.
  if (!folder.empty()) savePath = folder + "/" + kFileName;
  // SaveSession is no Component, so the cast crosses to the component side of the same object for
  // the handle to hold; Session() casts back.
  gameControll = dynamic_cast<platform::Component*>(GetComponent<SaveSession>());
}

SaveSession* SaveGameManager::Session() const { return dynamic_cast<SaveSession*>(gameControll.Get()); }

void SaveGameManager::Update() {
  if (!levelStarted_) {
    // Every Start of the level's objects has run by now (the engine runs
    // them all before the first Update), and nothing has been drawn yet.
    levelStarted_ = true;
    // The file is looked for here first, so a level started without one does not log "Save file
    // not found!". A load that stops has logged its own reason, and "GameLoaded!" is left out.
    if (IsYes(engine().prefs(), prefs::kLoadGame) && platform::Storage::Exists(savePath))
      if (Load()) Log("GameLoaded!");
  }
  if (saveFailedShown_) {
    SaveSession* gc = Session();
    // Without a session nobody can tell whether the panel is up, so the text goes at the next
    // Update.
    if (!gc || !gc->PausePanelShown()) ShowSaveFailed(false);
  }
}

void SaveGameManager::ShowSaveFailed(bool shown) {
  saveFailedShown_ = shown;
  if (platform::GameObject* text = saveFailedText.Get()) text->SetActive(shown);
}

// ---------------------------------------------------------------- save

void SaveGameManager::Save() {
  SaveSession* gc = Session();
  platform::Status written = platform::Status::Ok();
  if (!gc) {
    written = platform::Status::Error("the save manager has no GameControll on its object");
  } else if (savePath.empty()) {
    written = platform::Status::Error("there is no persistent data folder");
  } else {
    // The document is built only once a session and a path are known, so a save never records the
    // 0 lives that SaveDocument falls back to.
    written = platform::Storage::WriteFileAtomic(savePath, SaveDocument());
  }
  if (!written.ok()) {
    Log("Save failed: " + written.message());
    ShowSaveFailed(true);
    return;
  }
  ShowSaveFailed(false);
  Log(savePath);
  // gc is not null here: a missing session has set an error status and returned above. Leaving
  // comes last, after the file is written.
  gc->MainMenuExit(1);
}

std::string SaveGameManager::SaveDocument() {
  platform::XmlWriter out;
  // About 100 bytes per object: one allocation for the whole text.
  out.Reserve(64 + slots_.size() * 100);
  out.Open("gen");
  // Has to come before walking_ is raised, because Compact does nothing during a walk.
  Compact();
  ++walking_;
  for (const platform::Ref<ObjectSaveID>& slot : slots_)
    if (const ObjectSaveID* id = slot.Get()) id->GetElement(out);
  --walking_;
  const SaveSession* gc = Session();
  out.Open("lifes");
  out.Text(std::to_string(gc ? gc->LivesLeft() : 0));
  out.Close();
  return out.Take();
}

// ---------------------------------------------------------------- load

bool SaveGameManager::LoadStopped(const std::string& where, const std::string& why) const {
  Log("Save file " + savePath + ": load stopped at " + where + ": " + why);
  return false;
}

bool SaveGameManager::Load() {
  if (!platform::Storage::Exists(savePath)) {
    Log("Save file not found!");
    return false;
  }
  std::string text;
  platform::Status s = platform::Storage::ReadFile(savePath, text);
  if (!s.ok()) return LoadStopped("the start", s.message());
  return LoadText(text);
}

bool SaveGameManager::LoadText(std::string_view text) {
  platform::XmlDocument doc;
  platform::Status s = doc.Parse(text);
  if (!s.ok()) return LoadStopped("the start", s.message());
  platform::XmlElement root = doc.Root();
  if (root.Name() != "gen") return LoadStopped("the root", "it is \"" + root.Name() + "\", not \"gen\"");
  return ApplySavedState(root);
}

// The life count is read before any object is touched, so a missing or unreadable "lifes" leaves
// the whole level in its start state. Once restored, the count stays even if an object stops the
// load later.
bool SaveGameManager::ApplySavedState(const platform::XmlElement& root) {
  platform::XmlElement lifes = root.Child("lifes");
  if (!lifes) return LoadStopped("\"lifes\"", "the element is missing");
  std::optional<int> lifeCount = platform::ParseInt32(lifes.Text());
  if (!lifeCount) return LoadStopped("\"lifes\"", "\"" + lifes.Text() + "\" is not an integer");
  Log(std::to_string(*lifeCount));
  if (SaveSession* gc = Session()) gc->RestoreLives(*lifeCount);

  // Built once for the whole walk, so each object's lookup is a hash probe instead of a scan
  // through all elements.
  SavedElementIndex index(root);
  restoredBoards_.clear();
  ++walking_;
  bool complete = true;
  // The registry may grow while objects are restored (an event that
  // activates an object); those are restored too.
  for (size_t i = 0; i < slots_.size() && complete; ++i) {
    // Slots are reached by index and never by a kept reference: a Register during the walk may
    // move the vector's storage.
    ObjectSaveID* id = slots_[i].Get();
    if (!id) continue;
    SavedElement found = index.Find(id->objectID);
    if (found.blocked) {
      complete = LoadStopped("the object with id " + std::to_string(id->objectID),
                             "an \"instance\" element before its own has no readable attribute \"id\"");
    } else if (!found.element) {
      // Used up before the save: gone again. Destruction waits for the end
      // of the frame, so the registry keeps its order meanwhile.
      engine().Destroy(id->gameObject());
    } else {
      complete = ApplyElement(*id, found);
    }
  }
  --walking_;
  // Runs after a stopped load as well, so boards whose blocks were put back before the stop are
  // still tested.
  SettleRestoredBoards();
  return complete;
}

void SaveGameManager::SettleRestoredBoards() {
  // Tested once every block is back: halfway through, a board can look
  // solved that is not.
  for (const platform::Ref<Puzzle>& ref : restoredBoards_)
    if (Puzzle* board = ref.Get(); board && board->IsSolved()) board->activated = true;
  restoredBoards_.clear();
}

// Restores one object from its element. False stops the whole load, so a missing component, which
// concerns this object alone, is logged and returns true.
bool SaveGameManager::ApplyElement(ObjectSaveID& id, const SavedElement& e) {
  // The component the kind restores, looked up before anything is read.
  Door* door = nullptr;
  PuzzleBlock* block = nullptr;
  Lock* lock = nullptr;
  TriggerEvents* trigger = nullptr;
  bool hasComponent = true;
  switch (id.objectType) {
    case SaveObjectType::door:
      hasComponent = (door = id.GetComponent<Door>()) != nullptr;
      break;
    case SaveObjectType::puzzle:
      hasComponent = (block = id.GetComponent<PuzzleBlock>()) != nullptr;
      break;
    case SaveObjectType::locks:
      hasComponent = (lock = id.GetComponent<Lock>()) != nullptr;
      break;
    case SaveObjectType::triggerEvent:
      hasComponent = (trigger = id.GetComponent<TriggerEvents>()) != nullptr;
      break;
    default:
      break;
  }
  if (!hasComponent) {
    Log("Save file " + savePath + ": object \"" + id.gameObject().name() + "\" (id " +
        std::to_string(id.objectID) + ") lacks the component its objectType restores; left as it is");
    return true;
  }
  SavedValues v;
  // All values are read into v before one is applied, so an unreadable attribute leaves this
  // object untouched rather than half restored.
  if (!ReadSavedValues(id.objectType, e.attributes, v, readFailure_))
    return LoadStopped("\"instance\" id " + std::to_string(id.objectID), readFailure_);

  platform::Transform& t = id.transform();
  switch (id.objectType) {
    case SaveObjectType::item:
      t.SetPosition(v.position);
      t.SetEulerAngles(v.angles);
      break;
    case SaveObjectType::door:
      door->locked = v.flag;
      door->state = v.first;
      door->locksCount = v.second;
      // Called after the fields are set, so it runs with the restored values; locks and triggers
      // below keep the same order.
      door->LoadState();
      break;
    case SaveObjectType::switchable:
      break;
    case SaveObjectType::puzzle:
      t.SetPosition(v.position);
      block->ID = v.first;
      // A board is added once for each of its blocks. The repeats do no harm, as settling only
      // sets activated to true again.
      if (Puzzle* board = block->puzzle.Get()) restoredBoards_.emplace_back(board);
      break;
    case SaveObjectType::locks:
      t.SetPosition(v.position);
      t.SetEulerAngles(v.angles);
      lock->isOpen = v.flag;
      lock->LoadState();
      break;
    case SaveObjectType::triggerEvent:
      trigger->activated = v.flag;
      trigger->LoadState();
      break;
  }
  return true;
}

SavedElement SaveGameManager::FindSavedElement(size_t index, const platform::XmlElement& root) const {
  const ObjectSaveID* id = RegisteredAt(index);
  if (!id) return {};
  return ScanSavedElements(root, id->objectID);
}

// ---------------------------------------------------------------- registry

void SaveGameManager::Register(ObjectSaveID& id) {
  // The size before the append is the new slot's index: with 5 slots in use, the object gets slot
  // 5.
  id.registrySlot_ = slots_.size();
  slots_.emplace_back(&id);
}

void SaveGameManager::Unregister(ObjectSaveID& id) {
  size_t slot = id.registrySlot_;
  // An object that never registered still has slot 0, which may belong to another; comparing the
  // pointer keeps that one in place.
  if (slot >= slots_.size() || slots_[slot].Get() != &id) return;
  slots_[slot].Reset();
  ++emptySlots_;
  // With 33 empty slots, a list of 65 is compacted (66 > 65) but one of 66 is not. The floor of 32
  // spares short lists the work.
  if (emptySlots_ > 32 && emptySlots_ * 2 > slots_.size()) Compact();
}

// Closes the gaps in place and keeps the order. Slots A, empty, B become A, B, and B's
// registrySlot_ changes from 2 to 1 so that Unregister still finds it. kept never passes i, so no
// unread slot is overwritten.
void SaveGameManager::Compact() {
  if (walking_ > 0 || emptySlots_ == 0) return;
  size_t kept = 0;
  for (size_t i = 0; i < slots_.size(); ++i) {
    ObjectSaveID* id = slots_[i].Get();
    if (!id) continue;
    id->registrySlot_ = kept;
    slots_[kept++] = slots_[i];
  }
  slots_.resize(kept);
  emptySlots_ = 0;
}

ObjectSaveID* SaveGameManager::RegisteredAt(size_t index) const {
  return index < slots_.size() ? slots_[index].Get() : nullptr;
}

std::vector<ObjectSaveID*> SaveGameManager::objectsToSave() const {
  std::vector<ObjectSaveID*> out;
  for (const platform::Ref<ObjectSaveID>& slot : slots_)
    if (ObjectSaveID* id = slot.Get()) out.push_back(id);
  return out;
}

}  // namespace creak
