#pragma once
// A small level for the enemy's tests: a 40 x 40 m floor, a player whose
// origin is its capsule's centre (tests place it by hand), a session whose
// component starts switched off (so it does not lock, hide or respawn
// anyone, and its overlays only play clips), and the enemy with its head,
// agent, animator, audio source and look-at rig. Extra objects and enemy
// fields come as JSON fragments.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "enemy/enemy.h"
#include "enemy/ik_control.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh_agent.h"
#include "player/player_controller.h"
#include "scenarios/engine/scene_json.h"
#include "scenarios/engine/test_engine.h"
#include "session/game_controll.h"

namespace platform {
inline void PrintTo(const Vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace platform

namespace creak::testing {

struct EnemyLevel {
  platform::Vec3 playerPos{0, 0.9f, 0};  // capsule centre; the floor's top is y = 0
  float playerYaw = 0;
  bool playerLocked = false;  // locked: tests set playerMoving and crouch by hand
  platform::Vec3 enemyPos{0, 0, 5};
  float enemyYaw = 180;  // facing the player at the origin
  std::vector<platform::Vec3> wayPoints;
  // Enemy designer fields as JSON values; tests change or add entries.
  std::map<std::string, std::string> enemy{
      {"seeDistance", "20"},       {"enemyFOV", "[0,60]"},  {"closeDistance", "8"},
      {"lostTime", "2"},           {"patrolTime", "1"},     {"walkSpeed", "1.5"},
      {"catchSound", "\"catch\""}, {"hitSound", "\"hit\""}, {"wayPointWaitTime", "1.5"},
      {"playerLookSpeed", "180"},  {"catchDistance", "1.2"}};
  std::string ikFields;      // extra "key": value pairs on IKControl, each with a leading comma
  std::string extraObjects;  // object entries, each with a leading comma

  std::string Json() const {
    std::string wps, wpObjects, enemyFields;
    for (const auto& [k, v] : enemy) enemyFields += ",\"" + k + "\":" + v;
    for (size_t i = 0; i < wayPoints.size(); ++i) {
      std::string id = "wp" + std::to_string(i);
      wps += std::string(i ? "," : "") + R"({"object":")" + id + R"("})";
      wpObjects += R"(,{"id":")" + id + R"(","position":)" + JsonVec(wayPoints[i]) + "}";
    }
    return std::string(R"({"scene":"EnemyTest","objects":[)") +
           R"({"id":"floor","position":[0,-0.1,0],"components":[{"type":"BoxCollider","size":[40,0.2,40]}]},)" +
           R"({"id":"ui","components":[{"type":"Slider"}]},)" +
           R"({"id":"overlay","components":[{"type":"Animation","clips":[{"name":"BloodFade","length":1}]}]},)" +
           R"({"id":"player_spawn"},{"id":"enemy_spawn"},)" +
           R"({"id":"session","components":[{"type":"AudioSource"},{"type":"GameControll","enabled":false,)" +
           R"("player":{"object":"player"},"inventory":{"object":"player"},"enemy":{"object":"enemy"},)" +
           R"("playerSpawnPoint":{"object":"player_spawn"},"enemySpawnPoint":{"object":"enemy_spawn"},)" +
           R"("dangerAmbient":{"object":"session"},"bloodFadeAnimName":"BloodFade",)" +
           R"("fadeScreen":{"object":"overlay"},"bloodScreen":{"object":"overlay"},)" +
           R"("lifesCountScreen":{"object":"overlay"},)" +
           R"("gameControllPanel":{"object":"ui"},"pausePanel":{"object":"ui"},"gameOverPanel":{"object":"ui"},)" +
           R"("gameWinPanel":{"object":"ui"},"volumeSlider":{"object":"ui"},"sensitivitySlider":{"object":"ui"},)" +
           R"("btnAds":{"object":"ui"},"zumbleworth_chapter_1":{"object":"ui"},"zumbleworth_chapter_2":{"object":"ui"}}]},)" +
           R"({"id":"player","tag":"Player","position":)" + JsonVec(playerPos) + R"(,"rotation":[0,)" +
           std::to_string(playerYaw) + R"(,0],"components":[)" +
           R"({"type":"CharacterController","height":1.8,"radius":0.3},{"type":"AudioSource"},{"type":"Inventory"},)" +
           R"({"type":"PlayerController","gameControll":{"object":"session"},"locked":)" +
           (playerLocked ? "true" : "false") + R"(,)" +
           R"("normalHeight":1.8,"crouchHeight":1.0,"cameraNormalOffset":0.7,"cameraCrouchOffset":0.3,)" +
           R"("cameraHitAnimName":"CamHit","cameraIdleAnimName":"CamIdle","cameraMoveAnimName":"CamMove","cameraTransform":{"object":"player_cam"},)" +
           R"("cameraAnimation":{"object":"player_cam"}}]},)" +
           R"({"id":"player_cam","parent":"player","position":[0,0.7,0],"components":[{"type":"Animation",)" +
           R"("clips":[{"name":"CamIdle","length":1},{"name":"CamMove","length":1},{"name":"CamHit","length":0.5},{"name":"BedCam","length":0.5}]}]},)" +
           R"({"id":"enemy","tag":"Enemy","position":)" + JsonVec(enemyPos) + R"(,"rotation":[0,)" +
           std::to_string(enemyYaw) + R"(,0],"components":[)" +
           R"({"type":"NavMeshAgent","speed":1.5,"stoppingDistance":0.5},)" +
           R"({"type":"Animator","lookAtHead":{"object":"enemy_head"},"parameters":[)" +
           R"({"name":"Magnitude","type":"float"},{"name":"Patrol","type":"bool"},)" +
           R"({"name":"HitID","type":"int"},{"name":"HitPlayer","type":"trigger"}],)" +
           R"("states":[{"name":"Walk"},{"name":"Hit"}],)" +
           R"("transitions":[{"from":"any","to":"Hit","conditions":[{"parameter":"HitPlayer","mode":"trigger"}]}]},)" +
           R"({"type":"AudioSource"},)" +
           R"({"type":"Enemy","player":{"object":"player"},"head":{"object":"enemy_head"},)" +
           R"("wayPoints":[)" + wps + "]" + enemyFields + "}," + R"({"type":"IKControl")" + ikFields +
           "}]}," + R"({"id":"enemy_head","parent":"enemy","position":[0,1.7,0]})" + wpObjects +
           extraObjects + "]}";
  }
};

/// Loads an EnemyLevel into a fresh engine (each Load starts over, so a
/// table of cases can load one level per case) and gives typed access.
class EnemyTest : public ::testing::Test {
 protected:
  void Load(const EnemyLevel& level) {
    engine_.reset();
    engine_ = std::make_unique<TestEngine>();
    engine_->Load(level.Json());
  }
  TestEngine& engine() { return *engine_; }
  void Step(int frames = 1) { engine_->Step(frames); }
  /// Steps until `done` holds or `seconds` have passed; false on time-out.
  template <class F>
  bool StepUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      engine_->Step(1);
    }
    return done();
  }
  float Now() { return static_cast<float>(engine_->engine().time().time); }
  platform::GameObject& Object(const std::string& id) { return engine_->Object(id); }
  Enemy& enemy() { return *Object("enemy").GetComponent<Enemy>(); }
  PlayerController& player() { return *Object("player").GetComponent<PlayerController>(); }
  platform::NavMeshAgent& agent() { return *Object("enemy").GetComponent<platform::NavMeshAgent>(); }
  platform::Animator& animator() { return *Object("enemy").GetComponent<platform::Animator>(); }
  IKControl& ik() { return *Object("enemy").GetComponent<IKControl>(); }
  platform::Transform& enemyT() { return Object("enemy").transform(); }
  platform::Transform& playerT() { return Object("player").transform(); }
  platform::Transform& cameraT() { return Object("player_cam").transform(); }
  platform::Transform& headT() { return Object("enemy_head").transform(); }
  /// Puts the player (capsule centre) at `p` on the floor height of `p`.
  void PlacePlayer(platform::Vec3 p) { playerT().SetPosition(p); }
  int Sounds(const std::string& clip) const {
    int n = 0;
    for (const auto& s : recorder.Of("sound"))
      if (s.IsString() && s.AsString() == clip) ++n;
    return n;
  }

  std::unique_ptr<TestEngine> engine_;
  ReportRecorder recorder;
};

}  // namespace creak::testing
