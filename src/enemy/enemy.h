#pragma once
// Enemy: the single hunter of a level (senses, patrol, chase, investigation,
// doors, hide-place check, catch). Lives on an object with a NavMeshAgent,
// an Animator, an AudioSource and an IKControl.
//
// Designer fields (units):
//   player            PlayerController; required
//   head              object: view-cone origin and forward, door probe, catch look target; required
//   doorsLayer        layer mask of the door probe
//   seeDistance       m     line-of-sight ray length
//   enemyFOV          (min, max) degrees from the head's forward counted as in view
//   closeDistance     m     close hearing range (half while the player crouches)
//   lostTime          s     keeps following after losing sight
//   patrolTime        s     stands at a reached waypoint or investigated spot
//   walkSpeed         m/s   the agent's speed
//   footSteps         clip names (element 0 never played)
//   catchSound, hitSound  clip names
//   wayPoints         objects: patrol goals (index 0 is never chosen)
//   wayPointWaitTime  s     wait at a hide place before acting
//   playerLookSpeed   deg/s the caught player's camera turn rate
//   catchDistance     m
// Run-time state (dumped): seePlayer, chasePlayer, lostPlayer, searchState,
//   checkHidePlace, currentWayPoint, catchStage, targetPosition.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/layer_mask.h"

namespace platform {
class NavMeshAgent;
class Animator;
class AudioSource;
}  // namespace platform

namespace creak {

class PlayerController;
class HideSpot;

class Enemy : public platform::Component {
 public:
  platform::Ref<PlayerController> player;
  platform::ObjectRef head;
  platform::LayerMask doorsLayer = platform::LayerMask::None();
  float seeDistance = 20.0f;
  platform::Vec2 enemyFOV{0, 60};
  float closeDistance = 4.0f;
  float lostTime = 5.0f;
  float patrolTime = 3.0f;
  float walkSpeed = 1.5f;
  std::vector<std::string> footSteps;
  std::string catchSound, hitSound;
  std::vector<platform::ObjectRef> wayPoints;
  float wayPointWaitTime = 2.0f;
  float playerLookSpeed = 180.0f;
  float catchDistance = 1.2f;

  bool seePlayer = false;
  bool chasePlayer = false;
  bool lostPlayer = false;
  int searchState = 0;
  platform::Ref<HideSpot> checkHidePlace;
  int currentWayPoint = -1;
  int catchStage = 0;
  platform::Vec3 targetPosition{};

  bool HasLineOfSight();
  bool IsPlayerInView();
  /// A noise at `position`; ignored while the player is seen.
  void CallEnemy(platform::Vec3 position);
  /// The player hid in a hide place while seen.
  void SendHidePlace();
  /// Respawn: ends the waits, switches the look-at rig off, re-enables the
  /// agent and returns the catch to its start. Hunt flags stay.
  void RestartEnemyStats();
  /// Bound to the hit animation's event.
  void PlayAnimationSound();
  /// Bound to the walk animation's events.
  void FootStepPlay();

  void Awake() override;
  void Update() override;

 private:
  // The per-frame steps, in the order Update runs them.
  void UpdateSenses();
  void UpdateCatch();
  void OpenDoorAhead();
  void UpdateInvestigation();
  void UpdatePatrol();
  void UpdateHidePlaceCheck();
  void UpdateAnimationSpeed();

  void CatchTurnCamera();
  void ResolveHidePlaceCatch();
  /// Sets the agent's destination; does nothing while the agent is off.
  void MoveTo(platform::Vec3 p);
  void ResetSearch();
  /// Ends every pending wait (all three kinds at once).
  void CancelWaits() { StopAllSequences(); }
  bool AgentEnabled() const;
  void SetAgentEnabled(bool on);
  /// `point` moved onto the navigation mesh when a mesh point lies within
  /// `radius`, else `point` itself.
  platform::Vec3 OnMesh(platform::Vec3 point, float radius) const;
  void SetIkActive(bool on);

  // The three waits; several may run at once.
  platform::Sequence LostSightWait();
  platform::Sequence PatrolWait(int state);
  platform::Sequence HidePlaceWait();

  platform::Ref<platform::NavMeshAgent> agent_;
  platform::Ref<platform::Animator> animator_;
  platform::Ref<platform::AudioSource> audioSource_;
};

}  // namespace creak
