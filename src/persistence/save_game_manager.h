#pragma once
// SaveGameManager: the level's save and continue. One per level, on the
// same object as GameControll.
//
// It keeps the registry of the level's saveable objects (ObjectSaveID) in
// the order they registered, which is the level's creation order. Save,
// bound to a button of the pause panel, writes every registered object's
// element and the life count to PERSISTENT_DATA/save.xml and leaves for the
// main menu; a failed write leaves the old file and the player in the level.
// When the level was started through "continue" ("LoadGame" is 1) and the
// file exists, the saved state is put back on the frame the level starts,
// after every object's start step (the puzzle's shuffle included) and before
// the first frame is drawn, so the lives screen shows the restored count. A
// failed save shows `saveFailedText` (a text on the pause panel) until the
// pause panel closes.
// A puzzle board whose blocks come back solved takes no more moves (its
// `activated` is set, its SolvedEvent is not run again): what solving it
// opened is saved by those objects themselves, and sliding a restored board
// apart and back must not fire it a second time.
//
// Log lines: the save path after a save; "Save file not found!" when Load
// finds no file; the restored life count, then "GameLoaded!" after a
// complete load at level start; one line naming the file, the element's id
// and the attribute where a load stops.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/saved_element_index.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/xml/xml.h"

namespace creak {

class ObjectSaveID;
class SaveSession;
class Puzzle;

class SaveGameManager : public platform::Component {
 public:
  /// The component on this object that is its SaveSession, found at Awake.
  platform::Ref<platform::Component> gameControll;
  std::string savePath;
  platform::ObjectRef saveFailedText;

  static constexpr const char* kFileName = "save.xml";

  // ---- bound by name ----
  /// Writes the save file and leaves for the main menu (MainMenuExit(1)).
  void Save();
  /// Reads the save file and applies it. False when there is no file or the
  /// load stopped before its end.
  bool Load();
  /// The text Save writes: every registered object's element in registry
  /// order, then "lifes" (0 without a GameControll).
  std::string SaveDocument();
  /// The load step on the file's text, already read: parses it and applies
  /// its "gen" root. False when it stopped (logged as Load does).
  bool LoadText(std::string_view text);

  /// Puts the state of `root` (the document's "gen" element) back: the life
  /// count, then each registered object in registry order. Stops at the
  /// first missing or unreadable value: what was applied stays, the object
  /// at hand and later ones keep the level's start state. Objects without an
  /// element are destroyed at the end of the frame. True when it got through.
  bool ApplySavedState(const platform::XmlElement& root);
  /// The element of the object in registry slot `index`, as a scan of the
  /// root's "instance" children from the first finds it. An empty slot (its
  /// object gone) or an index out of range finds nothing.
  SavedElement FindSavedElement(size_t index, const platform::XmlElement& root) const;

  // ---- the registry ----
  /// Appends `id`; O(1). Called by ObjectSaveID when its object first wakes.
  void Register(ObjectSaveID& id);
  /// Empties the slot of `id`; O(1) (amortised: the registry compacts itself
  /// once more than half its slots are empty).
  void Unregister(ObjectSaveID& id);
  /// Registry slots, empty ones included; registry indexes run below it.
  size_t registrySize() const { return slots_.size(); }
  /// The object in slot `index`, null for an empty slot.
  ObjectSaveID* RegisteredAt(size_t index) const;
  /// The registered objects in registry order.
  std::vector<ObjectSaveID*> objectsToSave() const;

  void Awake() override;
  void Update() override;

 private:
  bool LoadStopped(const std::string& where, const std::string& why) const;
  bool ApplyElement(ObjectSaveID& id, const SavedElement& e);
  /// Marks the boards of the restored blocks solved where they now are.
  void SettleRestoredBoards();
  void Compact();
  void ShowSaveFailed(bool shown);
  /// gameControll as a SaveSession; null without one.
  SaveSession* Session() const;

  std::vector<platform::Ref<ObjectSaveID>> slots_;  // registration order; empty refs are gone objects
  size_t emptySlots_ = 0;
  std::string readFailure_;  // the reader's last failure, reused
  int walking_ = 0;          // a save or a load walks the slots: no compaction
  bool levelStarted_ = false;
  bool saveFailedShown_ = false;
  std::vector<platform::Ref<Puzzle>> restoredBoards_;  // boards of blocks restored by this load
};

}  // namespace creak
