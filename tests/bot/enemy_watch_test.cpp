// What the bot makes of the enemy from what it hears and sees: the way it
// walks, where its eyes could reach, and that the danger ambience says it
// still sees the player while it holds at full.

#include "bot/enemy_watch.h"

#include <gtest/gtest.h>

#include <string>

#include "bot/senses.h"
#include "platform/audio/audio_source.h"
#include "scenarios/engine/greybox_house.h"
#include "scenarios/engine/test_engine.h"

namespace {

using creak::bot::EnemyNews;
using creak::bot::EnemyWatch;
using platform::Vec3;

EnemyNews Heard(Vec3 at) {
  EnemyNews n;
  n.heardNow = n.known = true;
  n.position = at;
  return n;
}

TEST(EnemyWatchTest, ItsWayComesFromWhereItWasHeardOverHalfASecond) {
  struct Case {
    std::string what;
    Vec3 step;  // moved each quarter second
    bool walking;
    Vec3 heading;
  };
  const Case cases[] = {
      {"walking along +x", {0.3f, 0, 0}, true, {1, 0, 0}},
      {"walking down the stairs, towards -z", {0, -0.1f, -0.25f}, true, {0, 0, -1}},
      {"standing", {0, 0, 0}, false, {}},
      {"shuffling on the spot", {0.05f, 0, 0}, false, {}},
  };
  for (const Case& c : cases) {
    EnemyWatch w;
    for (int k = 0; k < 3; ++k) w.Observe(0.25 * k, Heard(Vec3{2, 0, 3} + c.step * static_cast<float>(k)));
    EXPECT_EQ(w.walking(), c.walking) << c.what;
    if (c.walking) {
      EXPECT_NEAR(w.heading().x, c.heading.x, 1e-4f) << c.what;
      EXPECT_NEAR(w.heading().z, c.heading.z, 1e-4f) << c.what;
      EXPECT_NEAR(w.Ahead(1).x, (Vec3{2, 0, 3} + c.step * 2.0f).x + c.heading.x * EnemyWatch::kWalkSpeed,
                  1e-3f)
          << c.what;
    }
    EXPECT_TRUE(w.fresh(0.5)) << c.what;
    EXPECT_FALSE(w.fresh(0.5 + EnemyWatch::kFresh + 0.1)) << c.what;
  }
}

TEST(EnemyWatchTest, ItsWayIsForgottenOnceItIsNoLongerHeard) {
  EnemyWatch w;
  for (int k = 0; k < 3; ++k) w.Observe(0.25 * k, Heard({0.4f * k, 0, 0}));
  ASSERT_TRUE(w.walking());
  w.Observe(2.0, EnemyNews{});  // nothing heard or seen since 0.5 s
  EXPECT_FALSE(w.walking());
  // Heard again: one position gives no way yet.
  w.Observe(2.25, Heard({5, 0, 5}));
  EXPECT_FALSE(w.walking());
  EXPECT_TRUE(w.fresh(2.25));
}

TEST(EnemyWatchTest, ItsEyesReachWithinRangeInTheConeAndPastNoWall) {
  creak::testing::TestEngine te;
  creak::testing::AddBox(te.engine(), "Floor", {0, -0.5f, 0}, {40, 1, 40});
  // A wall across the way to the west, 2.5 m off.
  creak::testing::AddBox(te.engine(), "Wall", {-2.5f, 1.5f, 0}, {0.2f, 3, 6});
  te.Step(1);
  const Vec3 at{0, 0, 0};
  struct Case {
    std::string what;
    bool walking;
    Vec3 heading;
    Vec3 body;
    bool sees;
  };
  const Case cases[] = {
      {"ahead on its way", true, {0, 0, 1}, {0, 0.9f, 6}, true},
      {"to one side of its way, within the cone", true, {0, 0, 1}, {4, 0.9f, 5}, true},
      {"square to its way", true, {0, 0, 1}, {6, 0.9f, 0}, false},
      {"behind it", true, {0, 0, 1}, {0, 0.9f, -5}, false},
      {"behind a standing enemy: any way", false, {}, {0, 0.9f, -5}, true},
      {"beyond its range", true, {0, 0, 1}, {0, 0.9f, EnemyWatch::kSightRange + 1}, false},
      {"behind the wall", false, {}, {-5, 0.9f, 0}, false},
      {"close by, whatever its way", true, {0, 0, 1}, {0.3f, 0.9f, -0.6f}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EnemyWatch::CouldSee(te.engine(), at, c.walking, c.heading, c.body), c.sees) << c.what;
}

TEST(SensesTest, TheDangerAmbienceTellsTheEnemySeesThePlayerWhileItRisesOrHoldsAtFull) {
  creak::testing::TestEngine te;
  platform::GameObject& danger = te->CreateObject("Danger");
  auto* drone = danger.AddComponent<platform::AudioSource>();
  creak::bot::Senses senses;
  struct Frame {
    float volume;
    bool seen;
  };
  // Rising, held at full, fading, then resting part-way.
  const Frame frames[] = {{0.1f, true},   {0.6f, true},  {1.0f, true},  {1.0f, true},
                          {0.98f, false}, {0.5f, false}, {0.5f, false}, {0, false}};
  double t = 0;
  for (const Frame& f : frames) {
    drone->SetVolume(f.volume);
    senses.Observe(te.engine(), t, nullptr, &danger);
    EXPECT_EQ(senses.news().spotsPlayer, f.seen) << "volume " << f.volume << " at " << t;
    t += 0.1;
  }
}

}  // namespace
