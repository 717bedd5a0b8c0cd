#pragma once
// Named scenes and scene switching.
//
// A scene is a JSON file (see DESIGN: scene files); names map to files
// (by default the asset scenes/NAME.json, listed in the scene index). LoadScene switches at the end of
// the current frame; LoadSceneAsync reports progress over the frames until
// the switch and done once the new scene is in place. A scene that is
// refused leaves the current scene running; LoadScene logs the reason,
// LoadSceneAsync reports it on its operation (failed, error) for the caller.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/status.h"
#include "platform/core/value.h"

namespace platform {

class Engine;

/// Progress of an asynchronous load; shared between the caller and the
/// scene manager, so it stays readable after the switch.
struct AsyncOperation {
  float progress = 0;  // 0..1
  bool isDone = false;
  bool failed = false;
  std::string error;  // why it failed: the scene's name and the reason
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  /// Maps a name to a scene file path.
  void Register(const std::string& name, const std::string& path);
  /// Registers every scene named in the scene index (kSceneIndex: one
  /// name a line, written by the build from assets/scenes/*.json) as
  /// scenes/NAME.json in the assets. An index that does not read is logged
  /// and returned; names that are already registered keep their file.
  Status RegisterAssetScenes();
  static constexpr const char* kSceneIndex = "scenes/index.txt";
  bool IsRegistered(std::string_view name) const;
  /// File of a registered name, or the argument itself when it names an
  /// existing file; empty when neither.
  std::string Resolve(std::string_view nameOrPath) const;

  /// Switches at once (start-up, tests). On refusal nothing changes.
  Status LoadNow(std::string_view nameOrPath);
  /// Loads from JSON text (tests); `label` names the source in messages.
  Status LoadFromText(std::string_view text, const std::string& label);
  /// Switches at the end of the current frame.
  void LoadScene(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

  const std::string& activeSceneName() const { return activeName_; }
  /// The file the active scene was read from; empty for one loaded from
  /// text.
  const std::string& activeSceneFile() const { return activeFile_; }
  /// The "settings" object of the active scene (null when none).
  const Value& settings() const { return settings_; }

  /// Called by the engine at the end of each frame.
  void EndOfFrame();

 private:
  Status Switch(const std::string& text, const std::string& label, const std::string& name,
                const std::string& file);
  Engine& engine_;
  std::map<std::string, std::string, std::less<>> names_;
  std::string activeName_;
  std::string activeFile_;
  Value settings_;
  std::string pending_;
  bool hasPending_ = false;
  std::shared_ptr<AsyncOperation> pendingOp_;
  int asyncFramesLeft_ = 0;
};

}  // namespace platform
