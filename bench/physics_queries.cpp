// Physics costs in the two-storey greybox house: 1,000 ray casts and 100
// sphere casts from points inside the rooms in every direction, and the
// per-frame cost of a character controller walking about.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/platform.h"
#include "scenarios/engine/greybox_house.h"
#include "scenarios/engine/scenario_types.h"

namespace {

using platform::Vec3;

// Builds a furnished engine once per benchmark and times physics work against it, leaving the
// setup outside the timed loop. The ray and sphere benchmarks cast one precomputed, repeatable
// list of rays from MakeRays. The other two place a player with AddPlayer and steer it with
// WalkDirection, first by calling the controller directly and then through whole engine steps.
struct House {
  House() {
    creak::testing::RegisterAllTypes();
    platform::InstallPlatform(engine, platform::PlatformOptions{});
    house = std::make_unique<creak::testing::GreyboxHouse>(engine);
    // The ray and sphere benchmarks never step the engine, so the new house's transforms are
    // synced here before the first query.
    platform::Physics::SyncTransforms(engine);
  }
  // Declared before the house, so it is destroyed after the house that was built on it.
  platform::Engine engine;
  std::unique_ptr<creak::testing::GreyboxHouse> house;
};

struct Ray {
  Vec3 origin, direction;
};

std::vector<Ray> MakeRays(const House& h, int count) {
  // A fixed seed repeats the same rays on every run; the 100 sphere casts therefore use the first
  // 100 of the 1,000 rays.
  platform::Random::Seed(7);
  std::vector<Ray> rays;
  for (int i = 0; i < count; ++i) {
    // Rooms are taken in turn, so there must be at least one; with four rooms, ray 5 starts in
    // room 1.
    Vec3 room = h.house->rooms[static_cast<size_t>(i) % h.house->rooms.size()];
    Vec3 o = room + Vec3{platform::Random::Range(-3.0f, 3.0f), platform::Random::Range(0.3f, 2.5f),
                         platform::Random::Range(-3.0f, 3.0f)};
    // Not normalized: the length varies from ray to ray.
    Vec3 d{platform::Random::Range(-1.0f, 1.0f), platform::Random::Range(-0.5f, 0.5f),
           platform::Random::Range(-1.0f, 1.0f)};
    rays.push_back({o, d});
  }
  return rays;
}

void BM_Raycast1000(benchmark::State& state) {
  House h;
  const auto rays = MakeRays(h, 1000);
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& r : rays) {
      platform::RaycastHit hit;
      hits += platform::Physics::Raycast(h.engine, r.origin, r.direction, 20, hit);
    }
  }
  benchmark::DoNotOptimize(hits);
  // Rate and invert together give seconds per ray: an iteration of 500 microseconds shows as 0.5
  // microseconds.
  state.counters["per_ray"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Raycast1000)->Unit(benchmark::kMicrosecond);

void BM_SphereCast100(benchmark::State& state) {
  House h;
  const auto rays = MakeRays(h, 100);
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& r : rays) {
      platform::RaycastHit hit;
      hits += platform::Physics::SphereCast(h.engine, r.origin, 0.3f, r.direction, hit, 10);
    }
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_SphereCast100)->Unit(benchmark::kMicrosecond);

// A player walking the ground floor in a square, 3 m/s, turning every 1.5 s.
Vec3 WalkDirection(int64_t frame) {
  // Each leg lasts 90 frames, 4.5 m at 60 frames a second: frames 0 to 89 go along +x, 90 to 179
  // along +z, and frame 360 starts again at +x.
  const Vec3 dirs[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
  return dirs[(frame / 90) % 4] * 3.0f;
}

platform::CharacterController& AddPlayer(House& h) {
  platform::GameObject& player = h.engine.CreateObject("Player");
  player.transform().SetPosition({-6, 1.01f, 3});
  auto* cc = player.AddComponent<platform::CharacterController>();
  cc->radius = 0.35f;
  cc->height = 1.8f;
  // These ten steps run before any timing starts.
  for (int i = 0; i < 10; ++i) h.engine.Step(1.0f / 60);
  return *cc;
}

// The controller's own cost: one SimpleMove per iteration.
void BM_ControllerSimpleMove(benchmark::State& state) {
  House h;
  platform::CharacterController& cc = AddPlayer(h);
  int64_t frame = 0;
  // The engine is not stepped here, so a local counter drives the turns.
  for (auto _ : state) cc.SimpleMove(WalkDirection(frame++));
  benchmark::DoNotOptimize(cc.velocity());
}
BENCHMARK(BM_ControllerSimpleMove)->Unit(benchmark::kMicrosecond);

class Walker : public platform::Component {
 public:
  void Update() override {
    GetComponent<platform::CharacterController>()->SimpleMove(WalkDirection(engine().time().frameCount));
  }
};

// A whole engine frame (fixed step, sync, every subsystem) with the walking
// player (1) and without it (0), for context.
void BM_FrameWithController(benchmark::State& state) {
  House h;
  platform::CharacterController& cc = AddPlayer(h);
  // The controller is present in both cases; only the walking differs.
  if (state.range(0)) cc.gameObject().AddComponent<Walker>();
  for (auto _ : state) h.engine.Step(1.0f / 60);
}
BENCHMARK(BM_FrameWithController)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
