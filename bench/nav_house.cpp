// Navigation costs in the two-storey greybox house: building the mesh from
// its static colliders, and the per-frame cost of one agent walking between
// rooms.

#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/platform.h"
#include "scenarios/engine/greybox_house.h"
#include "scenarios/engine/scenario_types.h"

namespace {

using platform::Vec3;

void Setup(platform::Engine& engine) {
  creak::testing::RegisterAllTypes();
  platform::InstallPlatform(engine, platform::PlatformOptions{});
}

void BM_NavMeshBuildHouse(benchmark::State& state) {
  platform::Engine engine;
  Setup(engine);
  creak::testing::GreyboxHouse house(engine);
  auto* mesh = engine.Get<platform::NavMesh>();
  for (auto _ : state) {
    platform::Status s = mesh->Build();
    if (!s.ok()) state.SkipWithError(s.message().c_str());
  }
  state.counters["polygons"] = mesh->polygonCount();
  state.counters["boxes"] = house.boxCount;
}
BENCHMARK(BM_NavMeshBuildHouse)->Unit(benchmark::kMillisecond);

// One agent walking from room to room (through doors and up and down the
// stair). Arg 0: the agent's move alone; arg 1: also re-planning every
// frame towards a target that moves a little, as when the enemy chases the
// player.
void BM_AgentFrame(benchmark::State& state) {
  platform::Engine engine;
  Setup(engine);
  creak::testing::GreyboxHouse house(engine);
  auto* mesh = engine.Get<platform::NavMesh>();
  mesh->Build();
  platform::GameObject& enemy = engine.CreateObject("Enemy");
  enemy.transform().SetPosition(house.rooms[0]);
  auto* agent = enemy.AddComponent<platform::NavMeshAgent>();
  agent->speed = 3.5f;
  agent->stoppingDistance = 0.5f;
  const bool chase = state.range(0) == 1;
  size_t next = 0;
  int legs = 0;
  int64_t frame = 0;
  for (auto _ : state) {
    if (!agent->hasPath()) {
      next = (next + 3) % house.rooms.size();
      ++legs;
    }
    const Vec3 jitter{0.01f * static_cast<float>(++frame % 2), 0, 0};
    if (chase || !agent->hasPath()) agent->SetDestination(house.rooms[next] + jitter);
    agent->Advance(*mesh, 1.0f / 60);
  }
  state.counters["legs"] = legs;
}
BENCHMARK(BM_AgentFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
