/*
 * Runs the hunter as a set of flags and counters that the steps of Update read and write in a
 * fixed order. Senses set seePlayer and chasePlayer; later steps turn those, targetPosition,
 * searchState, currentWayPoint and checkHidePlace into agent destinations, and a later step's
 * destination replaces an earlier one's. Timed waits run beside the frame steps and change the
 * same state when they end, so a change of plan often has to cancel them. catchStage drives the
 * catch, which keeps the agent off until RestartEnemyStats.
 */
#include "enemy/enemy.h"

#include "enemy/door_side.h"
#include "enemy/ik_control.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component_declaration.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "player/hide_spot.h"
#include "player/player_controller.h"

namespace creak {

CREAK_COMPONENT(Enemy) {
  component.Field("player", &Enemy::player)
      .Required()
      .Field("head", &Enemy::head)
      .Required()
      .Note("view-cone origin and forward, door probe, catch look target")
      .Field("doorsLayer", &Enemy::doorsLayer)
      .Note("layers of the door probe; none: no doors opened")
      .Field("seeDistance", &Enemy::seeDistance)
      .Unit("m")
      .Note("line-of-sight ray length")
      .Field("enemyFOV", &Enemy::enemyFOV)
      .Unit("degrees")
      .Range(0, 180)
      .Note("(min, max) angle from the head's forward counted as in view")
      .Field("closeDistance", &Enemy::closeDistance)
      .Unit("m")
      .Note("hearing range; half while the player crouches")
      .Field("lostTime", &Enemy::lostTime)
      .Unit("s")
      .Note("keeps following after losing sight")
      .Field("patrolTime", &Enemy::patrolTime)
      .Unit("s")
      .Note("stands at a reached waypoint or investigated spot")
      .Field("walkSpeed", &Enemy::walkSpeed)
      .Unit("m/s")
      .Note("given to the agent at creation")
      .Field("footSteps", &Enemy::footSteps)
      .Note("clip names; element 0 is never played")
      .Field("catchSound", &Enemy::catchSound)
      .Field("hitSound", &Enemy::hitSound)
      .Field("wayPoints", &Enemy::wayPoints)
      .Note("patrol goals; index 0 is never chosen")
      .Field("wayPointWaitTime", &Enemy::wayPointWaitTime)
      .Unit("s")
      .Note("wait at a hide place before acting")
      .Field("playerLookSpeed", &Enemy::playerLookSpeed)
      .Unit("degrees/s")
      .Note("the caught player's camera turn rate")
      .Field("catchDistance", &Enemy::catchDistance)
      .Unit("m")
      .Field("firstSightEvent", &Enemy::firstSightEvent)
      .Note("runs once per level load, the first time the player is seen (a sting)")
      .State("seePlayer", &Enemy::seePlayer)
      .State("chasePlayer", &Enemy::chasePlayer)
      .State("lostPlayer", &Enemy::lostPlayer)
      .State("searchState", &Enemy::searchState)
      .Note("0 none, 1 waiting at an investigated spot, 2 waiting at a hide place")
      .State("checkHidePlace", &Enemy::checkHidePlace)
      .State("currentWayPoint", &Enemy::currentWayPoint)
      .Note("-1: none chosen")
      .State("catchStage", &Enemy::catchStage)
      .Note("0 free, 1 turning the camera, 2 struck, 3 catching at a hide place, 4 pulled from a bed")
      .State("targetPosition", &Enemy::targetPosition)
      .Note("the spot to investigate; (0, 0, 0): none")
      .Method("CallEnemy", &Enemy::CallEnemy)
      .Note("a noise at the position; ignored while the player is seen")
      .Method("SendHidePlace", &Enemy::SendHidePlace)
      .Note("the player hid in a hide place while seen")
      .Method("RestartEnemyStats", &Enemy::RestartEnemyStats)
      .Note("respawn: ends the waits, rig off, agent on, catch back at its start")
      .Method("PlayAnimationSound", &Enemy::PlayAnimationSound)
      .Note("bound to the hit animation's event")
      .Method("FootStepPlay", &Enemy::FootStepPlay)
      .Note("bound to the walk animation's events");
}

using platform::Quat;
using platform::Vec3;

namespace {

// Catch in the open: the strike starts once the player's camera is this
// close to looking at the head.
constexpr float kFaceAngle = 4.0f;  // degrees
// Slack on kFaceAngle for float rounding in the angle between rotations.
constexpr float kFaceAngleSlack = 1e-3f;  // degrees
// Search radii for putting points onto the navigation mesh.
constexpr float kNoiseSampleRadius = 1.0f;          // heard player, noise calls, lost sight
constexpr float kInvestigationSampleRadius = 1.5f;  // the investigation step
// The enemy counts as arrived at an investigated spot within this distance.
constexpr float kInvestigationArrival = 2.0f;
constexpr float kDoorProbeLength = 1.0f;  // metres from the head
// Close hearing range factor while the player crouches.
constexpr float kCrouchHearing = 0.5f;

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

// ---- creation and the frame ----

void Enemy::Awake() {
  audioSource_ = GetComponent<platform::AudioSource>();
  agent_ = GetComponent<platform::NavMeshAgent>();
  animator_ = GetComponent<platform::Animator>();
  if (platform::NavMeshAgent* agent = agent_.Get()) agent->speed = walkSpeed;
  targetPosition = Vec3::Zero();
  currentWayPoint = -1;
}

void Enemy::Update() {
  // Must run first: the catch, investigation, patrol and hide-place steps all test the seePlayer
  // it sets for this frame.
  UpdateSenses();
  UpdateCatch();
  OpenDoorAhead();
  UpdateInvestigation();
  UpdatePatrol();
  UpdateHidePlaceCheck();
  UpdateAnimationSpeed();
}

// ---- senses ----

bool Enemy::HasLineOfSight() {
  PlayerController* p = player.Get();
  if (!p) return false;
  Vec3 origin = transform().position();
  platform::RaycastHit hit;
  // The ray starts at the enemy's own position, not at the head, and goes to the player's. No hit
  // within seeDistance counts as no sight, so a player farther off is not seen even with a clear
  // view.
  if (!platform::Physics::Raycast(engine(), origin, p->transform().position() - origin, seeDistance, hit))
    return false;
  return hit.gameObject == &p->gameObject();
}

bool Enemy::IsPlayerInView() {
  PlayerController* p = player.Get();
  platform::GameObject* h = head.Get();
  if (!p || !h) return false;
  const platform::Transform& ht = h->transform();
  // The angle is measured from the forward axis to any side, so the default 0 to 60 is a cone 120
  // degrees wide: 45 degrees off to the left passes, 70 does not.
  float a = platform::Angle(p->transform().position() - ht.position(), ht.forward());
  return enemyFOV.x <= a && a <= enemyFOV.y;
}

void Enemy::UpdateSenses() {
  PlayerController* p = player.Get();
  if (!p) return;
  const bool hidden = static_cast<bool>(p->hidePlace);
  const Vec3 playerPos = p->transform().position();

  // The line of sight is shared by hearing and sight; cast at most once.
  int los = -1;
  auto lineOfSight = [&] {
    if (los < 0) los = HasLineOfSight() ? 1 : 0;
    return los == 1;
  };

  // seePlayer still holds the last frame's result here. The ray is the last test, so hearing asks
  // for it only when a moving, unhidden player is in range; with the default 4 m, a crouching
  // player must be within 2 m.
  if (!seePlayer) {
    float range = p->crouch ? closeDistance * kCrouchHearing : closeDistance;
    if (Distance(transform().position(), playerPos) <= range && !hidden && p->playerMoving && lineOfSight())
      targetPosition = OnMesh(playerPos, kNoiseSampleRadius);
  }

  if (!hidden && IsPlayerInView() && lineOfSight()) {
    seePlayer = true;
    chasePlayer = true;
    ResetSearch();
    // A LostSightWait left over from an earlier loss would otherwise end the chase before a full
    // lostTime had passed since the next loss.
    CancelWaits();
  } else if (seePlayer) {
    // lostPlayer keeps UpdatePatrol from drawing a goal until ResetSearch clears it. chasePlayer
    // is left true, so the enemy goes on following the player's live position until LostSightWait
    // ends: with the defaults, 5 s of following, then a walk to the spot, then a 3 s stand.
    lostPlayer = true;
    seePlayer = false;
    StartSequence(LostSightWait());
  } else {
    seePlayer = false;
  }

  if (seePlayer || chasePlayer) MoveTo(playerPos);

  if (seePlayer && !sightingAnnounced_) {
    sightingAnnounced_ = true;
    firstSightEvent.Invoke();
  }
}

void Enemy::CallEnemy(Vec3 position) {
  if (seePlayer) return;
  targetPosition = OnMesh(position, kNoiseSampleRadius);
  // UpdateInvestigation ignores the spot unless searchState is 0, so a stand under way has to give
  // way to the new noise.
  searchState = 0;
}

void Enemy::SendHidePlace() {
  // Clears the investigation so that it does not compete with the walk to the hide place. The
  // player's hidePlace must be set before this is called, since it is read here once.
  targetPosition = Vec3::Zero();
  PlayerController* p = player.Get();
  checkHidePlace = p ? p->hidePlace : platform::Ref<HideSpot>();
}

// ---- the catch ----

void Enemy::UpdateCatch() {
  PlayerController* p = player.Get();
  if (!p) return;
  switch (catchStage) {
    case 0:
      if (seePlayer && p->canBeCatchen &&
          Distance(transform().position(), p->transform().position()) <= catchDistance) {
        platform::Audio::PlayClipAtPoint(engine(), catchSound, transform().position());
        p->CatchPlayer(1, "");
        catchStage = 1;
        // With the agent off MoveTo does nothing, so the chase in UpdateSenses cannot pull the
        // enemy away during the catch.
        SetAgentEnabled(false);
        CatchTurnCamera();
      }
      break;
    case 1:
      CatchTurnCamera();
      break;
    case 3:
      ResolveHidePlaceCatch();
      break;
    default:  // 2 and 4 wait for RestartEnemyStats
      break;
  }
}

void Enemy::CatchTurnCamera() {
  PlayerController* p = player.Get();
  platform::GameObject* cam = p ? p->cameraTransform.Get() : nullptr;
  platform::GameObject* h = head.Get();
  if (!cam || !h) return;
  platform::Transform& ct = cam->transform();
  const Vec3 headPos = h->transform().position();
  const Quat toHead = Quat::LookRotation(headPos - ct.position());
  // Turns by at most playerLookSpeed times the frame time. At 180 degrees/s and 0.02 s frames that
  // is 3.6 degrees, so a camera 40 degrees off is down to 4 degrees after ten calls and the strike
  // starts.
  ct.SetRotation(Quat::RotateTowards(ct.rotation(), toHead, playerLookSpeed * engine().time().deltaTime));
  if (platform::Angle(ct.rotation(), toHead) > kFaceAngle + kFaceAngleSlack) return;

  // Both bodies turn level to face each other, and the camera then takes up the last few degrees
  // at once. It is set after the player because a camera parented to the player would turn with
  // it.
  const Vec3 toPlayer = Flat(p->transform().position() - transform().position());
  transform().SetRotation(Quat::LookRotation(toPlayer));
  p->transform().SetRotation(Quat::LookRotation(-toPlayer));
  ct.SetRotation(Quat::LookRotation(headPos - ct.position()));
  if (platform::Animator* a = animator_.Get()) {
    a->SetInteger("HitID", 0);
    a->SetTrigger("HitPlayer");
  }
  catchStage = 2;
  p->CatchPlayer(2, "");
}

void Enemy::ResolveHidePlaceCatch() {
  CancelWaits();
  PlayerController* p = player.Get();
  HideSpot* place = checkHidePlace.Get();
  if (!place || !(p->hidePlace == checkHidePlace)) {
    // Must be set before GiveUpHidePlace, which switches the agent back on only at stage 0.
    catchStage = 0;
    GiveUpHidePlace();
    // The waits were ended above: a chase still under way would otherwise
    // follow the player's live position for good.
    if (chasePlayer) StartSequence(LostSightWait());
    return;
  }
  if (place->IsBed()) {
    SetIkActive(true);
    if (platform::GameObject* spot = place->EnemyCatchSpot()) {
      transform().SetPosition(spot->transform().position());
      transform().SetRotation(spot->transform().rotation());
    }
    // Points from the player to the enemy, so it must be worked out after the enemy has been moved
    // to the catch spot.
    const Quat facing = Quat::LookRotation(Flat(transform().position() - p->transform().position()));
    p->transform().SetRotation(facing);
    if (platform::GameObject* cam = p->cameraTransform.Get()) cam->transform().SetRotation(facing);
    if (platform::Animator* a = animator_.Get()) {
      a->SetInteger("HitID", place->EnemyHitID());
      a->SetTrigger("HitPlayer");
    }
    p->CatchPlayer(3, place->CatchCameraClip());
    // A bed catch skips the camera turn: stage 4 just waits for the respawn, while the other
    // branch enters stage 1 and goes through CatchTurnCamera from the next frame.
    catchStage = 4;
  } else {
    platform::Audio::PlayClipAtPoint(engine(), catchSound, transform().position());
    p->CatchPlayer(1, "");
    catchStage = 1;
    SetAgentEnabled(false);
    place->PlayUnhideClip();
  }
}

void Enemy::PlayAnimationSound() {
  platform::Audio::PlayClipAtPoint(engine(), hitSound, transform().position());
  if (PlayerController* p = player.Get()) p->CatchPlayer(4, "");
}

void Enemy::RestartEnemyStats() {
  CancelWaits();
  SetIkActive(false);
  // A catch or a stand at a hide place left the agent off, and MoveTo does nothing until it is on
  // again.
  SetAgentEnabled(true);
  catchStage = 0;
}

// ---- doors ----

void Enemy::OpenDoorAhead() {
  platform::GameObject* h = head.Get();
  if (!h || doorsLayer == platform::LayerMask::None()) return;
  const platform::Transform& ht = h->transform();
  platform::RaycastHit hit;
  if (!platform::Physics::Raycast(engine(), ht.position(), ht.forward(), kDoorProbeLength, hit, doorsLayer))
    return;
  // A side collider under a door's rigid body reports the door's object;
  // the side component sits on the collider's own object.
  DoorSide* side = hit.collider ? hit.collider->GetComponent<DoorSide>() : nullptr;
  if (!side && hit.gameObject) side = hit.gameObject->GetComponent<DoorSide>();
  if (!side || side->DoorState() != 0) return;
  if (side->DoorLocked()) side->UnlockDoor();
  side->InteractWithDoor();
}

// ---- investigation, patrol, hide places ----

void Enemy::UpdateInvestigation() {
  if (seePlayer || targetPosition == Vec3::Zero() || searchState != 0) return;
  // Sampled again with a wider radius than the noise call used: a noise 1.2 m off the mesh is kept
  // as given by CallEnemy and moved onto the mesh here.
  targetPosition = OnMesh(targetPosition, kInvestigationSampleRadius);
  MoveTo(targetPosition);
  if (Distance(transform().position(), targetPosition) <= kInvestigationArrival) {
    // Making its own position the destination halts the enemy. MoveTo also sets Patrol to false,
    // so the flag has to be raised after it.
    MoveTo(transform().position());
    targetPosition = Vec3::Zero();
    searchState = 1;
    if (platform::Animator* a = animator_.Get()) a->SetBool("Patrol", true);
    StartSequence(PatrolWait(1));
  }
}

void Enemy::UpdatePatrol() {
  // Fewer than two waypoints leave no goal (index 0 is never one): the
  // enemy stands, and its waits are left alone.
  const int count = static_cast<int>(wayPoints.size());
  if (count < 2) return;
  if (!seePlayer && !lostPlayer && currentWayPoint == -1) {
    CancelWaits();
    int i = engine().random().Range(1, count);
    platform::GameObject* goal = wayPoints[i].Get();
    if (!goal) return;
    MoveTo(goal->transform().position());
    currentWayPoint = i;
  }
  if (currentWayPoint < 0 || currentWayPoint >= count) return;
  platform::GameObject* goal = wayPoints[currentWayPoint].Get();
  platform::NavMeshAgent* agent = agent_.Get();
  if (!goal || !agent) return;
  if (Distance(transform().position(), goal->transform().position()) <= agent->stoppingDistance) {
    MoveTo(transform().position());
    // This runs on each frame of the stand, so several waits are pending at once. The first to end
    // resets currentWayPoint to -1, and the CancelWaits made when the next goal is drawn ends the
    // others.
    StartSequence(PatrolWait(0));
  }
}

void Enemy::UpdateHidePlaceCheck() {
  HideSpot* place = checkHidePlace.Get();
  if (!place || searchState == 2) return;
  PlayerController* p = player.Get();
  if (!p || !p->hidePlace || seePlayer || !(p->hidePlace == checkHidePlace)) {
    GiveUpHidePlace();
    return;
  }
  platform::GameObject* spot = place->EnemyCatchSpot();
  platform::NavMeshAgent* agent = agent_.Get();
  if (!spot || !agent) return;
  const platform::Transform& st = spot->transform();
  MoveTo(st.position());
  if (Distance(transform().position(), st.position()) <= agent->stoppingDistance) {
    StartSequence(HidePlaceWait());
    // State 2 keeps this step from running again while HidePlaceWait is pending, and turning the
    // agent off keeps it from moving the enemy out of the pose just set.
    searchState = 2;
    transform().SetRotation(st.rotation());
    SetAgentEnabled(false);
  }
}

void Enemy::UpdateAnimationSpeed() {
  platform::Animator* a = animator_.Get();
  if (!a) return;
  platform::NavMeshAgent* agent = agent_.Get();
  a->SetFloat("Magnitude", AgentEnabled() ? agent->velocity().Length() : 0.0f);
}

// ---- the waits ----

platform::Sequence Enemy::LostSightWait() {
  co_await platform::wait(lostTime);
  if (PlayerController* p = player.Get())
    targetPosition = OnMesh(p->transform().position(), kNoiseSampleRadius);
  // lostPlayer is left true, so no patrol goal is drawn until the spot has been investigated and
  // its PatrolWait clears the flag through ResetSearch.
  chasePlayer = false;
}

platform::Sequence Enemy::PatrolWait(int state) {
  co_await platform::wait(patrolTime);
  // State 1 is a stand at an investigated spot, whose target is used up. After a waypoint stand
  // (0) the target is kept, so a noise called in meanwhile is still investigated.
  if (state == 1) targetPosition = Vec3::Zero();
  ResetSearch();
}

platform::Sequence Enemy::HidePlaceWait() {
  co_await platform::wait(wayPointWaitTime);
  PlayerController* p = player.Get();
  // An empty hidePlace is ruled out first, so two empty references never count as a match. The
  // catch itself is left to UpdateCatch, which acts on stage 3 in its next run.
  if (p && p->hidePlace && p->hidePlace == checkHidePlace)
    catchStage = 3;
  else
    GiveUpHidePlace();
}

// ---- sounds ----

void Enemy::FootStepPlay() {
  // Clip 0 is never played, so one clip alone gives no footsteps.
  const int count = static_cast<int>(footSteps.size());
  platform::AudioSource* source = audioSource_.Get();
  if (count < 2 || !source) return;
  source->PlayOneShot(footSteps[engine().random().Range(1, count)]);
}

// ---- helpers ----

void Enemy::MoveTo(Vec3 p) {
  if (!AgentEnabled()) return;
  if (platform::Animator* a = animator_.Get()) a->SetBool("Patrol", false);
  agent_->SetDestination(p);
}

void Enemy::GiveUpHidePlace() {
  checkHidePlace.Reset();
  // The agent was stopped for the stand at the place (whose wait a new
  // patrol goal may have ended early); a catch keeps it stopped.
  if (catchStage == 0) SetAgentEnabled(true);
  // A stand at an investigated spot (1) is left to its own PatrolWait.
  if (searchState == 2) searchState = 0;
  // The walk to the place replaced the patrol goal's destination: a fresh
  // goal is chosen once the search is over.
  currentWayPoint = -1;
}

// Leaves targetPosition, chasePlayer and checkHidePlace as they are; a caller that wants those
// cleared must do it itself.
void Enemy::ResetSearch() {
  searchState = 0;
  currentWayPoint = -1;
  lostPlayer = false;
  if (platform::Animator* a = animator_.Get()) a->SetBool("Patrol", false);
}

bool Enemy::AgentEnabled() const {
  platform::NavMeshAgent* agent = agent_.Get();
  return agent && agent->enabled();
}

void Enemy::SetAgentEnabled(bool on) {
  if (platform::NavMeshAgent* agent = agent_.Get()) agent->SetEnabled(on);
}

Vec3 Enemy::OnMesh(Vec3 point, float radius) const {
  Vec3 out;
  return platform::NavMesh::SamplePosition(engine(), point, radius, out) ? out : point;
}

void Enemy::SetIkActive(bool on) {
  if (IKControl* ik = GetComponent<IKControl>()) ik->ikActive = on;
}

}  // namespace creak
