#include "persistence/save_game_manager.h"

#include <cmath>
#include <optional>
#include <vector>

#include "persistence/object_save_id.h"
#include "persistence/preference_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/storage/storage.h"
#include "platform/xml/xml_writer.h"
#include "session/game_controll.h"
#include "world/door.h"
#include "world/lock.h"
#include "world/puzzle.h"
#include "world/trigger_events.h"

namespace creak {

namespace {

// Reads the attributes of one element; the first that is missing or does
// not read stops the reader and is remembered for the log line.
class AttributeReader {
 public:
  /// `buffer` holds the element's attributes while the reader lives.
  AttributeReader(const platform::XmlElement& e, std::vector<platform::XmlAttribute>& buffer)
      : attributes_(buffer) {
    e.Attributes(attributes_);
  }
  bool ok() const { return failed_.empty(); }
  const std::string& failure() const { return failed_; }

  float Float(const char* name) {
    std::optional<std::string_view> text = Text(name);
    if (!text) return 0;
    // Positions and angles must be finite: an object put at infinity is lost.
    std::optional<float> v = platform::ParseXsdFloat(*text);
    if (v && std::isfinite(*v)) return *v;
    Fail(name, *text, "a finite number");
    return 0;
  }
  platform::Vec3 Vector(const char* x, const char* y, const char* z) {
    platform::Vec3 v;
    v.x = Float(x);
    v.y = Float(y);
    v.z = Float(z);
    return v;
  }
  int Int(const char* name) {
    std::optional<std::string_view> text = Text(name);
    if (!text) return 0;
    std::optional<int> v = platform::ParseInt32(*text);
    if (v) return *v;
    Fail(name, *text, "an integer");
    return 0;
  }
  bool Bool(const char* name) {
    std::optional<std::string_view> text = Text(name);
    if (!text) return false;
    std::optional<bool> v = platform::ParseBoolText(*text);
    if (v) return *v;
    Fail(name, *text, "true or false");
    return false;
  }

 private:
  std::optional<std::string_view> Text(const char* name) {
    if (!ok()) return std::nullopt;
    // The attributes are usually read in the order they were written: look
    // from the one after the last found.
    const size_t n = attributes_.size();
    for (size_t k = 0; k < n; ++k) {
      size_t i = (next_ + k) % n;
      if (attributes_[i].name == name) {
        next_ = i + 1;
        return attributes_[i].value;
      }
    }
    failed_ = std::string("attribute \"") + name + "\" is missing";
    return std::nullopt;
  }
  void Fail(const char* name, std::string_view text, const char* expected) {
    failed_ = std::string("attribute \"") + name + "\" is \"" + std::string(text) + "\", not " + expected;
  }
  std::vector<platform::XmlAttribute>& attributes_;
  size_t next_ = 0;
  std::string failed_;
};

}  // namespace

void SaveGameManager::Awake() {
  const std::string& folder = engine().storage().persistentDataPath();
  if (!folder.empty()) savePath = folder + "/" + kFileName;
  gameControll = GetComponent<GameControll>();
}

void SaveGameManager::Update() {
  if (!levelStarted_) {
    // Every Start of the level's objects has run by now (the engine runs
    // them all before the first Update), and nothing has been drawn yet.
    levelStarted_ = true;
    if (IsYes(engine().prefs(), prefs::kLoadGame) && platform::Storage::Exists(savePath))
      if (Load()) platform::Log("GameLoaded!");
  }
  if (saveFailedShown_) {
    GameControll* gc = gameControll.Get();
    platform::GameObject* panel = gc ? gc->pausePanel.Get() : nullptr;
    if (!panel || !panel->activeInHierarchy()) ShowSaveFailed(false);
  }
}

void SaveGameManager::ShowSaveFailed(bool shown) {
  saveFailedShown_ = shown;
  if (platform::GameObject* text = saveFailedText.Get()) text->SetActive(shown);
}

// ---------------------------------------------------------------- save

void SaveGameManager::Save() {
  GameControll* gc = gameControll.Get();
  platform::Status written = platform::Status::Ok();
  if (!gc) {
    written = platform::Status::Error("the save manager has no GameControll on its object");
  } else if (savePath.empty()) {
    written = platform::Status::Error("there is no persistent data folder");
  } else {
    written = platform::Storage::WriteFileAtomic(savePath, SaveDocument());
  }
  if (!written.ok()) {
    platform::Log("Save failed: " + written.message());
    ShowSaveFailed(true);
    return;
  }
  ShowSaveFailed(false);
  platform::Log(savePath);
  gc->MainMenuExit(1);
}

std::string SaveGameManager::SaveDocument() {
  platform::XmlWriter out;
  // About 100 bytes per object: one allocation for the whole text.
  out.Reserve(64 + slots_.size() * 100);
  out.Open("gen");
  Compact();
  ++walking_;
  for (const platform::Ref<ObjectSaveID>& slot : slots_)
    if (const ObjectSaveID* id = slot.Get()) id->GetElement(out);
  --walking_;
  const GameControll* gc = gameControll.Get();
  out.Open("lifes");
  out.Text(std::to_string(gc ? gc->lifeCount : 0));
  out.Close();
  return out.Take();
}

// ---------------------------------------------------------------- load

bool SaveGameManager::LoadStopped(const std::string& where, const std::string& why) const {
  platform::Log("Save file " + savePath + ": load stopped at " + where + ": " + why);
  return false;
}

bool SaveGameManager::Load() {
  if (!platform::Storage::Exists(savePath)) {
    platform::Log("Save file not found!");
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

bool SaveGameManager::ApplySavedState(const platform::XmlElement& root) {
  platform::XmlElement lifes = root.Child("lifes");
  if (!lifes) return LoadStopped("\"lifes\"", "the element is missing");
  std::optional<int> lifeCount = platform::ParseInt32(lifes.Text());
  if (!lifeCount) return LoadStopped("\"lifes\"", "\"" + lifes.Text() + "\" is not an integer");
  platform::Log(std::to_string(*lifeCount));
  if (GameControll* gc = gameControll.Get()) {
    gc->lifeCount = *lifeCount;
    gc->UpdateLifesCountText();
  }

  SavedElementIndex index(root);
  ++walking_;
  bool complete = true;
  // The registry may grow while objects are restored (an event that
  // activates an object); those are restored too.
  for (size_t i = 0; i < slots_.size() && complete; ++i) {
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
      complete = ApplyElement(*id, found.element);
    }
  }
  --walking_;
  return complete;
}

bool SaveGameManager::ApplyElement(ObjectSaveID& id, const platform::XmlElement& e) {
  AttributeReader read(e, attributeBuffer_);
  platform::Transform& t = id.transform();
  bool hasComponent = true;
  switch (id.objectType) {
    case SaveObjectType::item: {
      platform::Vec3 p = read.Vector("x", "y", "z");
      platform::Vec3 r = read.Vector("rx", "ry", "rz");
      if (!read.ok()) break;
      t.SetPosition(p);
      t.SetEulerAngles(r);
      break;
    }
    case SaveObjectType::door: {
      Door* door = id.GetComponent<Door>();
      if (!(hasComponent = door)) break;
      bool locked = read.Bool("locked");
      int state = read.Int("state");
      int locks = read.Int("locks");
      if (!read.ok()) break;
      door->locked = locked;
      door->state = state;
      door->locksCount = locks;
      door->LoadState();
      break;
    }
    case SaveObjectType::switchable:
      break;
    case SaveObjectType::puzzle: {
      PuzzleBlock* block = id.GetComponent<PuzzleBlock>();
      if (!(hasComponent = block)) break;
      platform::Vec3 p = read.Vector("x", "y", "z");
      int puzzleID = read.Int("puzzleID");
      if (!read.ok()) break;
      t.SetPosition(p);
      block->ID = puzzleID;
      break;
    }
    case SaveObjectType::locks: {
      Lock* lock = id.GetComponent<Lock>();
      if (!(hasComponent = lock)) break;
      bool lockState = read.Bool("lockState");
      platform::Vec3 p = read.Vector("x", "y", "z");
      platform::Vec3 r = read.Vector("rx", "ry", "rz");
      if (!read.ok()) break;
      t.SetPosition(p);
      t.SetEulerAngles(r);
      lock->isOpen = lockState;
      lock->LoadState();
      break;
    }
    case SaveObjectType::triggerEvent: {
      TriggerEvents* trigger = id.GetComponent<TriggerEvents>();
      if (!(hasComponent = trigger)) break;
      bool state = read.Bool("state");
      if (!read.ok()) break;
      trigger->activated = state;
      trigger->LoadState();
      break;
    }
  }
  if (!hasComponent) {
    platform::Log("Save file " + savePath + ": object \"" + id.gameObject().name() + "\" (id " +
                  std::to_string(id.objectID) +
                  ") lacks the component its objectType restores; left as it is");
    return true;
  }
  if (read.ok()) return true;
  return LoadStopped("\"instance\" id " + std::to_string(id.objectID), read.failure());
}

SavedElement SaveGameManager::FindSavedElement(size_t index, const platform::XmlElement& root) const {
  const ObjectSaveID* id = RegisteredAt(index);
  if (!id) return {};
  return ScanSavedElements(root, id->objectID);
}

// ---------------------------------------------------------------- registry

void SaveGameManager::Register(ObjectSaveID& id) {
  id.registrySlot_ = slots_.size();
  slots_.emplace_back(&id);
}

void SaveGameManager::Unregister(ObjectSaveID& id) {
  size_t slot = id.registrySlot_;
  if (slot >= slots_.size() || slots_[slot].Get() != &id) return;
  slots_[slot].Reset();
  ++emptySlots_;
  if (emptySlots_ > 32 && emptySlots_ * 2 > slots_.size()) Compact();
}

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
