#pragma once
// PlayerSession: what the player needs from the level's session: the
// inventory his drops go through, the screen overlays of a hard landing and
// of a catch, and word that he went into hiding. The level's GameControll
// derives from it in place of platform::Component:
//
//   class GameControll : public creak::PlayerSession, ... { ... };
//
// so the player's `gameControll` reference is held and set from scenes as
// any component reference is; only the session component is one.

#include "platform/core/component.h"

namespace creak {

class Inventory;

class PlayerSession : public platform::Component {
 public:
  /// The player's inventory, the one a drop goes through; null when unset.
  virtual Inventory* PlayerInventory() const = 0;
  /// 0 reveals the scene, 1 covers it, 2 / 3 start the death fade after 3 / 4 s.
  virtual void ScreenFade(int mode) = 0;
  /// 1 pulses the blood overlay, 0 fades it.
  virtual void ScreenBlood(int mode) = 0;
  /// The player has just gone into a hide place (his hidePlace is set, his
  /// pose not yet): an enemy that sees him is sent to check that place.
  virtual void PlayerHid() = 0;
};

}  // namespace creak
