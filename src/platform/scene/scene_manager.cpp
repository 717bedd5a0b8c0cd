/*
 * Keeps a table from scene names to files and swaps the running scene for another. Immediate loads
 * go through LoadNow or LoadFromText, while deferred ones wait in a single pending slot until
 * EndOfFrame hands it to LoadNow. Both routes end in Switch, which builds the new scene completely
 * before it touches the old one.
 */
#include "platform/scene/scene_manager.h"

#include "platform/app/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/scene_loader.h"
#include "platform/storage/storage.h"

namespace platform {

// Overwrites an earlier path for the same name, unlike RegisterAssetScenes, which leaves existing
// entries alone.
void SceneManager::Register(const std::string& name, const std::string& path) { names_[name] = path; }

Status SceneManager::RegisterAssetScenes() {
  std::string index;
  Status s = ReadAsset(kSceneIndex, index);
  if (!s.ok()) {
    Log(engine_, "Scene index: " + s.message());
    return s;
  }
  size_t lineNo = 0;
  for (size_t at = 0; at < index.size();) {
    size_t end = index.find('\n', at);
    if (end == std::string::npos) end = index.size();
    std::string name = index.substr(at, end - at);
    // A last line without a newline has end == size, so this steps past the size and ends the
    // loop.
    at = end + 1;
    // Blank lines count too, so the logged number matches the index as an editor shows it.
    ++lineNo;
    if (!name.empty() && name.back() == '\r') name.pop_back();
    if (name.empty()) continue;
    // A scene name is a file stem inside scenes/: no folders, no "..".
    if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
      Log(engine_, std::string("Scene index line ") + std::to_string(lineNo) + ": \"" + name +
                       "\" is not a scene name");
      continue;
    }
    if (!names_.count(name)) names_[name] = AssetPath("scenes/" + name + ".json");
  }
  return Status::Ok();
}

bool SceneManager::IsRegistered(std::string_view name) const { return names_.count(name) > 0; }

// Registered names are tried first, so a name hides a file of the same path.
std::string SceneManager::Resolve(std::string_view nameOrPath) const {
  if (auto it = names_.find(nameOrPath); it != names_.end()) return it->second;
  std::string path(nameOrPath);
  if (Storage::Exists(path)) return path;
  return "";
}

Status SceneManager::Switch(const std::string& text, const std::string& label, const std::string& name,
                            const std::string& file) {
  BuiltScene built;
  Status s = BuildScene(engine_, text, label, built);
  if (!s.ok()) return s;
  // Everything that can be refused is behind us here; before this point a return leaves the active
  // scene as it was.
  engine_.UnloadSceneObjects();
  settings_ = built.settings;
  activeName_ = name.empty() ? built.name : name;
  activeFile_ = file;
  engine_.Adopt(std::move(built.objects));
  Value report = Value::MakeObject();
  report.Set("scene", activeName_);
  engine_.reports().Emit(report);
  return Status::Ok();
}

Status SceneManager::LoadNow(std::string_view nameOrPath) {
  std::string path = Resolve(nameOrPath);
  if (path.empty()) return Status::Error("unknown scene \"" + std::string(nameOrPath) + "\"");
  std::string text;
  Status r = ReadStreamFile(path, text);
  if (!r.ok()) return Status::Error(path + ": " + r.message());
  // A scene loaded by path has no registered name; the empty string makes Switch take the file's
  // "scene" key.
  std::string name = IsRegistered(nameOrPath) ? std::string(nameOrPath) : "";
  return Switch(text, path, name, path);
}

Status SceneManager::LoadFromText(std::string_view text, const std::string& label) {
  return Switch(std::string(text), label, "", "");
}

void SceneManager::LoadScene(std::string_view name) {
  pending_ = std::string(name);
  hasPending_ = true;
  pendingOp_.reset();
  asyncFramesLeft_ = 0;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  // Must come first: LoadScene clears the operation and the frame count that are set below.
  LoadScene(name);
  pendingOp_ = std::make_shared<AsyncOperation>();
  asyncFramesLeft_ = 1;
  return pendingOp_;
}

void SceneManager::EndOfFrame() {
  if (!hasPending_) return;
  // With a count of 1, the first call sets 0.9 and returns, and the second one loads.
  if (pendingOp_ && asyncFramesLeft_ > 0) {
    // One frame of visible progress before the switch.
    --asyncFramesLeft_;
    pendingOp_->progress = 0.9f;
    return;
  }
  // Cleared before loading, so a refused scene is not tried again every frame.
  hasPending_ = false;
  // Moved, not copied: a second owner in pendingOp_ would keep use_count() above 1 even after the
  // caller let go.
  auto op = std::move(pendingOp_);
  Status s = LoadNow(pending_);
  const std::string error = s.ok() ? "" : "Scene \"" + pending_ + "\" could not be loaded: " + s.message();
  // An operation that nobody holds any more cannot report the failure.
  if (!s.ok() && (!op || op.use_count() == 1)) Log(engine_, error);
  if (op) {
    op->failed = !s.ok();
    op->error = error;
    op->progress = s.ok() ? 1.0f : op->progress;
    op->isDone = true;
  }
}

}  // namespace platform
