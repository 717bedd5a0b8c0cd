// The enemy's per-frame cost: its senses, its seven steps, its agent and
// its animator, measured as whole frames with and without enemies.
//
// BM_EnemyFrameGreybox/0..1: the Greybox level with its enemy deactivated
//   (0) and hunting (1); the difference is the enemy's share of a frame.
// BM_EnemyUpdateGreybox/0..1: the Greybox enemy's own step alone, unseen
//   and seeing.
// BM_EnemiesInHouse/N: the two-storey greybox house with N enemies
//   patrolling all eight rooms and a player standing in one of them, so
//   some enemies see and chase while the others patrol or investigate;
//   nobody is caught. N = 0 is the house alone. "seeing" and "chasing" count
//   the enemies that see / follow the player at the end. "per_enemy" is the frame
//   divided by N (seconds; the house's own cost included).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "enemy/enemy.h"
#include "enemy/ik_control.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/math/quat.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/character_controller.h"
#include "player/player_controller.h"
#include "scenarios/engine/greybox_house.h"
#include "scenarios/engine/headless_engine.h"
#include "scenarios/game_scenario_types.h"
#include "scenarios/greybox_level.h"

namespace {

using platform::Vec3;

constexpr float kDt = 1.0f / 60;
// Every run measures the same 30 s of play (the random generator is seeded),
// so runs compare; the hunt's state changes over a longer run.
constexpr int kFrames = 30 * 60;

void Setup(platform::Engine& engine) {
  creak::testing::UseGameTypes();
  creak::testing::MakeHeadless(engine);
  platform::Random::Seed(7);
}

// Loads the shipped Greybox level; false (the benchmark skipped) when it is refused.
bool LoadGreybox(platform::Engine& engine, benchmark::State& state) {
  platform::Status s = creak::testing::LoadGreyboxLevel(engine);
  if (!s.ok()) state.SkipWithError(s.message().c_str());
  return s.ok();
}

void BM_EnemyFrameGreybox(benchmark::State& state) {
  platform::Engine engine;
  Setup(engine);
  if (!LoadGreybox(engine, state)) return;
  // Past the level's start, when the session has spawned the enemy.
  for (int i = 0; i < 5 * 60; ++i) engine.Step(kDt);
  platform::GameObject* enemy = engine.FindById("enemy");
  if (!enemy) {
    state.SkipWithError("no object \"enemy\" in Greybox");
    return;
  }
  if (state.range(0) == 0) enemy->SetActive(false);
  for (auto _ : state) engine.Step(kDt);
}
BENCHMARK(BM_EnemyFrameGreybox)->Arg(0)->Arg(1)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The Greybox enemy's own step alone (its seven per-frame steps and senses,
// without the agent's movement or the animator), called on a frozen frame:
// /0 the player out of sight far away, /1 the player in view 6 m ahead (the
// line-of-sight ray, the chase's destination, the door probe all run).
void BM_EnemyUpdateGreybox(benchmark::State& state) {
  platform::Engine engine;
  Setup(engine);
  if (!LoadGreybox(engine, state)) return;
  for (int i = 0; i < 4 * 60; ++i) engine.Step(kDt);
  platform::GameObject* enemyObj = engine.FindById("enemy");
  platform::GameObject* playerObj = engine.FindById("player");
  auto* enemy = enemyObj ? enemyObj->GetComponent<creak::Enemy>() : nullptr;
  if (!enemy || !playerObj) {
    state.SkipWithError("no enemy or player in Greybox");
    return;
  }
  enemy->catchDistance = 0;  // seen, never caught
  enemyObj->transform().SetPositionAndRotation({0, 0, 20}, platform::Quat::Euler(0, 180, 0));
  playerObj->transform().SetPosition(state.range(0) ? Vec3{0, 0.91f, 14} : Vec3{0, 0.91f, -2.5f});
  engine.Step(kDt);
  for (auto _ : state) enemy->Update();
  state.counters["seePlayer"] = enemy->seePlayer ? 1 : 0;
}
BENCHMARK(BM_EnemyUpdateGreybox)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

/// An enemy built in code the way the level files build it.
void AddEnemy(platform::Engine& engine, creak::PlayerController& player, Vec3 at,
              const std::vector<platform::ObjectRef>& wayPoints) {
  platform::GameObject& e = engine.CreateObject("Enemy");
  e.SetTag("Enemy");
  e.transform().SetPosition(at);
  e.AddComponent<platform::NavMeshAgent>()->stoppingDistance = 0.5f;
  auto animator = std::make_unique<platform::Animator>();
  animator->parameters = {{"Magnitude", platform::AnimatorParameterType::Float, 0},
                          {"Patrol", platform::AnimatorParameterType::Bool, 0},
                          {"HitID", platform::AnimatorParameterType::Int, 0},
                          {"HitPlayer", platform::AnimatorParameterType::Trigger, 0}};
  animator->states = {{"Walk", "", 1, ""}};
  e.Attach(std::move(animator));
  e.AddComponent<platform::AudioSource>();
  platform::GameObject& head = engine.CreateObject("Head");
  head.transform().SetParent(&e.transform(), false);
  head.transform().SetLocalPosition({0, 1.7f, 0});
  auto enemy = std::make_unique<creak::Enemy>();
  enemy->player = &player;
  enemy->head = head;
  enemy->wayPoints = wayPoints;
  enemy->catchDistance = 0;  // hunt without ever ending the hunt
  enemy->lostTime = 3;
  enemy->patrolTime = 2;
  enemy->seeDistance = 15;
  e.Attach(std::move(enemy));
  e.AddComponent<creak::IKControl>();
}

void BM_EnemiesInHouse(benchmark::State& state) {
  platform::Engine engine;
  Setup(engine);
  creak::testing::GreyboxHouse house(engine);
  engine.Get<platform::NavMesh>()->Build();

  platform::GameObject& p = engine.CreateObject("Player");
  p.SetTag("Player");
  p.transform().SetPosition(house.rooms[1] + Vec3{0, 0.9f, 0});
  p.AddComponent<platform::CharacterController>()->height = 1.8f;
  auto* player = p.AddComponent<creak::PlayerController>();
  player->locked = true;
  player->playerMoving = true;  // heard wherever an enemy is close enough

  std::vector<platform::ObjectRef> wayPoints;
  for (Vec3 room : house.rooms) {
    platform::GameObject& wp = engine.CreateObject("WayPoint");
    wp.transform().SetPosition(room);
    wayPoints.push_back(wp);
  }
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    Vec3 room = house.rooms[static_cast<size_t>(i) % house.rooms.size()];
    AddEnemy(engine, *player,
             room + Vec3{static_cast<float>(i / 8 % 3) - 1, 0, static_cast<float>(i / 24) - 1}, wayPoints);
  }
  for (int i = 0; i < 3 * 60; ++i) engine.Step(kDt);

  for (auto _ : state) engine.Step(kDt);
  int seeing = 0, chasing = 0;
  for (creak::Enemy* e : engine.FindObjectsOfType<creak::Enemy>()) {
    seeing += e->seePlayer ? 1 : 0;
    chasing += e->chasePlayer ? 1 : 0;
  }
  state.counters["seeing"] = seeing;
  state.counters["chasing"] = chasing;
  if (count > 0)
    state.counters["per_enemy"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EnemiesInHouse)
    ->Arg(0)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
