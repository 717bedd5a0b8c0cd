#pragma once
// The peer house (bench/data/peer_house.json): a plain two-storey greybox
// house of static boxes, a player who walks a square and enemies that
// patrol, see and chase. Built as a scene file the runner loads
// (`creak --headless --scene FILE --input WALK`) and that the
// creak-peer-house benchmark plays in its own process.
//
// House file: {"boxes": [{"center": [x,y,z], "size": [x,y,z], "kind":
// "static"}...], "player": {"start", "path": [[x,y,z]...], "speed"},
// "enemy": {"start", "speed", "seeDistance", "fov"}, "frames", "dt"};
// metres, seconds, degrees, +Y up.

#include <string>
#include <vector>

#include "platform/core/status.h"
#include "platform/core/value.h"
#include "platform/math/vec.h"

namespace creak::testing {

struct PeerHouse {
  struct Box {
    platform::Vec3 center, size;  // metres
  };
  std::vector<Box> boxes;
  platform::Vec3 playerStart;
  std::vector<platform::Vec3> playerPath;  // corners walked in order, then back to the first
  float playerSpeed = 0;                   // m/s
  platform::Vec3 enemyStart;
  float enemySpeed = 0;        // m/s
  float enemySeeDistance = 0;  // m
  float enemyFov = 0;          // degrees, the whole cone (half on each side of the head's forward)
  int frames = 0;
  double dt = 0;  // seconds per frame
};

/// Reads a house file's text; a clear error for a missing or mistyped key.
platform::Status ParsePeerHouse(const std::string& text, PeerHouse& out);

/// The scene: every box as a static BoxCollider with a MeshRenderer, the
/// player (CharacterController, PlayerController walking at the house's
/// speed, a camera), `enemies` copies of the enemy of `greybox` (the parsed
/// Greybox level: its enemy object and figure, Animation, Animator and
/// senses, as the level has them) patrolling four waypoints, the first at
/// the house's enemy start, the others spread around it, and an inactive
/// stand-in session that only satisfies the player's references. Enemies
/// never catch (catchDistance 0), so the hunt lasts the whole run.
platform::Status PeerHouseScene(const PeerHouse& house, const platform::Value& greybox, int enemies,
                                platform::Value& scene);

/// The input script that walks the player's square (axes set at each
/// corner, the player facing +Z) for the house's frames.
std::string PeerHouseWalkScript(const PeerHouse& house);

}  // namespace creak::testing
