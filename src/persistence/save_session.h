#pragma once
// SaveSession: what the save manager needs from the level's session (the
// GameControll on the manager's object): the lives it saves and restores,
// whether the pause panel is up, and the way out after a save. The session
// component implements it next to its component base:
//
//   class GameControll : public ..., public creak::SaveSession { ... };
//
// The manager finds it with GetComponent<SaveSession>() on its own object.

namespace creak {

class SaveSession {
 public:
  /// Lives left: what a save writes under "lifes".
  virtual int LivesLeft() const = 0;
  /// Puts a restored life count in place and onto the lives screen's text.
  virtual void RestoreLives(int count) = 0;
  /// The pause panel is on screen.
  virtual bool PausePanelShown() const = 0;
  /// 1: leaves with a save to continue; 0: without; other modes do nothing.
  virtual void MainMenuExit(int mode) = 0;

 protected:
  ~SaveSession() = default;
};

}  // namespace creak
