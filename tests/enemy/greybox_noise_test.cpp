// The Greybox level's noise makers: the bottle and the bucket rest quietly
// until they fall, then call the enemy to where they land; the radio button
// calls it to the radio.

#include <gtest/gtest.h>

#include <optional>

#include "enemy/enemy.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "player/player_controller.h"
#include "scenarios/engine/test_engine.h"
#include "scenarios/greybox_level.h"
#include "world/hide_place.h"

namespace creak::testing {
namespace {

using platform::Vec3;

class GreyboxNoiseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.engine().prefs().OpenInMemory();
    platform::Random::Seed(1);
    platform::Status s = LoadGreyboxLevel(t.engine());
    ASSERT_TRUE(s.ok()) << s.message();
    // Past the level's start; the player counts as hidden (never seen or
    // heard) so that only the noises steer the enemy.
    t.Run(3.5f);
    enemy = t.Object("enemy").GetComponent<Enemy>();
    PlayerController* player = t.Object("player").GetComponent<PlayerController>();
    player->locked = true;
    player->hidePlace = t.Object("wardrobe").GetComponent<HidePlace>();
    t.Step(2);
  }
  int Thumps() const {
    int n = 0;
    for (const auto& s : recorder.Of("sound")) n += s.AsString() == "thump";
    return n;
  }
  float FlatDistance(Vec3 a, Vec3 b) { return Distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z}); }
  /// Steps until the enemy looks around at the spot it was sent to; where
  /// it stands then (within 2 m of the spot, which is within 1.5 m of the
  /// noise once put onto the mesh), or nothing when it never gets there.
  std::optional<Vec3> Investigated(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      t.Step();
      if (enemy->searchState == 1) return t.Object("enemy").transform().position();
    }
    return std::nullopt;
  }
  static constexpr float kNear = 2.0f + 1.5f;

  TestEngine t;
  ReportRecorder recorder;
  Enemy* enemy = nullptr;
};

TEST_F(GreyboxNoiseTest, PropsRestQuietlyUntilTheyFall) {
  recorder.Clear();
  t.Run(5);
  EXPECT_EQ(Thumps(), 0);
  for (const char* id : {"bottle", "bucket"})
    EXPECT_LT(t.Object(id).GetComponent<platform::Rigidbody>()->velocity().Length(), 0.05f) << id;
}

TEST_F(GreyboxNoiseTest, FallenPropCallsTheEnemyWhereItLands) {
  for (const char* id : {"bucket", "bottle"}) {
    SCOPED_TRACE(id);
    recorder.Clear();
    // Nudged over the edge of the landing / the table.
    t.Object(id).GetComponent<platform::Rigidbody>()->SetVelocity({1.5f, 0, 0});
    auto spot = Investigated(25);
    EXPECT_GE(Thumps(), 1);
    Vec3 landed = t.Object(id).transform().position();
    EXPECT_LT(landed.y, 0.5f);
    ASSERT_TRUE(spot) << "the enemy never got there";
    EXPECT_LT(FlatDistance(*spot, landed), kNear);
    t.Run(4);  // back to its patrol
  }
}

TEST_F(GreyboxNoiseTest, RadioButtonCallsTheEnemyToTheRadio) {
  t.Object("enemy").transform().SetPosition({0, 0, 0});  // in room A, far from the hall
  t.Step();
  recorder.Clear();
  t.Object("btn_radio").GetComponent<platform::Button>()->Click();
  EXPECT_EQ(Thumps(), 1);
  EXPECT_LT(FlatDistance(enemy->targetPosition, t.Object("radio").transform().position()), 1.0f);
  auto spot = Investigated(30);
  ASSERT_TRUE(spot) << "the enemy never got there";
  EXPECT_LT(FlatDistance(*spot, t.Object("radio").transform().position()), kNear);
}

}  // namespace
}  // namespace creak::testing
