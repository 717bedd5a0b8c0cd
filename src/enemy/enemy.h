#pragma once
// Enemy: the single hunter of a level (senses, patrol, chase, investigation,
// doors, hide-place check, catch). Lives on an object with a NavMeshAgent,
// an Animator, an AudioSource and an IKControl; it walks at walkSpeed.
//
// Each frame, in this order: senses, catch, door, investigation, patrol,
// hide-place check, animation speed.
//   - Sight: the player is seen when not hidden, within the view angles from
//     the head's forward and on an unblocked line up to seeDistance; the
//     enemy then chases. Losing sight, it keeps following for lostTime, then
//     investigates where the player is at that moment. The first sighting
//     since the level loaded runs firstSightEvent (once: later sightings,
//     respawns included, do not; the next level load arms it again).
//   - Hearing: a moving, unhidden player within closeDistance (half while
//     crouching) and in line of sight, or a noise call (CallEnemy), gives a
//     spot to investigate; it waits patrolTime there, then patrols again.
//   - Patrol: walks to a random waypoint (never index 0) and waits
//     patrolTime on arrival; fewer than two waypoints leave it standing.
//   - Doors: a closed door straight ahead of the head (1 m, on doorsLayer)
//     is unlocked if need be and opened.
//   - Hide places: a player who hid while seen is checked: the enemy goes
//     to the place's enemy position, waits wayPointWaitTime, and catches the
//     player still hidden there (pulled from a bed, or out of a chest). A
//     player who left in the meantime is hunted on: chased while the chase
//     lasts, then the spot investigated, then the patrol.
//   - Catch: within catchDistance of a seen player on the ground it turns
//     the player's camera to its head at playerLookSpeed and strikes;
//     RestartEnemyStats (the respawn) returns the catch to its start.
// Animator names it drives: "Magnitude", "Patrol", "HitID", "HitPlayer".

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event_list.h"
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
  platform::EventList firstSightEvent;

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
  /// The check of checkHidePlace ends without a catch (the player is not
  /// in it, or is seen): the agent walks again, a stand there ends
  /// (searchState 0) and the patrol goal is chosen afresh, so the hunt goes
  /// on with the chase, the spot where sight was lost, and then the patrol.
  void GiveUpHidePlace();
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
  bool sightingAnnounced_ = false;  // firstSightEvent has run in this level
};

}  // namespace creak
