// Engines in one process stay apart: an engine made after others plays the
// same level exactly as the first did (the same handles, random draws,
// reports and dumps), and two engines alive at once keep their reports, ad
// managers, handles and random streams to themselves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_manger.h"
#include "app/runner.h"
#include "platform/core/engine.h"
#include "scenarios/engine/ads_fixture.h"
#include "scenarios/engine/test_engine.h"
#include "scenarios/level_fixture.h"

namespace creak::testing {
namespace {

using platform::Value;

// What one engine shows after playing the level: every report, the handle
// of every object and component in creation order, whole-object dumps and
// the next draws of its random stream.
std::vector<std::string> PlayTheLevel() {
  TestEngine t;
  t->prefs().OpenInMemory();
  ReportRecorder reports(t);
  t.Load(LevelScene().Json());
  // Past the start wait the player walks (footsteps are drawn at random)
  // while the enemy patrols.
  t->input().SetAxisSource("Vertical", "test", 1);
  t.Run(6);
  std::vector<std::string> seen;
  for (const Value& r : reports.all()) seen.push_back(r.ToJson());
  for (platform::GameObject* o : t->objects()) {
    platform::detail::SlotTable::Id id = o->ref().RawId();
    seen.push_back(o->name() + " " + std::to_string(id.index) + "/" + std::to_string(id.generation));
    for (const auto& c : o->components()) {
      id = platform::Ref<platform::Component>(c.get()).RawId();
      seen.push_back("  " + c->typeName() + " " + std::to_string(id.index) + "/" +
                     std::to_string(id.generation));
    }
  }
  for (const char* path : {"player", "enemy", "player.Transform", "enemy.Transform"}) {
    Value v;
    std::string why;
    EXPECT_TRUE(DumpPath(t.engine(), path, v, why)) << why;
    seen.push_back(std::string(path) + " " + v.ToJson());
  }
  for (int i = 0; i < 4; ++i) seen.push_back("draw " + std::to_string(t->random().NextU32()));
  return seen;
}

TEST(EngineIsolationTest, AnEngineMadeAfterOthersPlaysTheLevelAsTheFirstDid) {
  const std::vector<std::string> first = PlayTheLevel();
  const std::vector<std::string> second = PlayTheLevel();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "line " << i;
  bool footstep = false;
  for (const std::string& line : first) footstep |= line.find("\"sound\":\"footstep_") != std::string::npos;
  EXPECT_TRUE(footstep) << "the walk drew no footstep: the comparison would not see the random stream";
}

TEST(EngineIsolationTest, TwoEnginesAliveAtOnceKeepTheirReportsManagersHandlesAndRandomApart) {
  AdsTestEngine a, b;
  ReportRecorder aReports(a.engine()), bReports(b.engine());
  AdEventRecorder aAds(a.engine()), bAds(b.engine());
  platform::GameObject& aObject = a.engine().CreateObject("AdsManger");
  aObject.AddComponent<AdsManger>();
  platform::GameObject& bObject = b.engine().CreateObject("AdsManger");
  bObject.AddComponent<AdsManger>();

  // Each engine has its own ad manager: the second is no duplicate of the first.
  AdsManger* aManager = AdsManger::Instance(a.engine());
  AdsManger* bManager = AdsManger::Instance(b.engine());
  ASSERT_NE(aManager, nullptr);
  ASSERT_NE(bManager, nullptr);
  EXPECT_EQ(&aManager->engine(), &a.engine());
  EXPECT_EQ(&bManager->engine(), &b.engine());
  a.Run(1.2f);
  b.Run(1.2f);
  for (const AdEventRecorder* ads : {&aAds, &bAds})
    for (const char* once : {"init", "initialized", "push_init", "secondary_init"})
      EXPECT_EQ(ads->Count(once), 1) << once << ": each engine starts its own services once";

  // A line one engine logs reaches only that engine's listeners.
  const std::string aLine = "ads: the ad manager is already running; this one starts nothing";
  a.engine().CreateObject("Second").AddComponent<AdsManger>();
  EXPECT_TRUE(aReports.HasLog(aLine));
  EXPECT_FALSE(bReports.HasLog(aLine));

  // Both engines number their first object alike, yet a handle reads only its own.
  platform::ObjectRef aRef(aObject), bRef(bObject);
  EXPECT_EQ(aRef.RawId().index, bRef.RawId().index);
  EXPECT_EQ(aRef.RawId().generation, bRef.RawId().generation);
  EXPECT_FALSE(aRef == bRef);
  EXPECT_EQ(aRef.Get(), &aObject);
  EXPECT_EQ(bRef.Get(), &bObject);
  a.engine().Destroy(aObject);
  a.Step();
  EXPECT_FALSE(aRef) << "destroyed in its own engine";
  EXPECT_EQ(bRef.Get(), &bObject) << "the other engine's object is untouched";
  EXPECT_EQ(AdsManger::Instance(a.engine()), nullptr);
  EXPECT_EQ(AdsManger::Instance(b.engine()), bManager);

  // Draws from one stream leave the other where it was.
  platform::Engine fresh;
  b.engine().random().Seed(5);
  fresh.random().Seed(5);
  for (int i = 0; i < 10; ++i) a.engine().random().NextU32();
  EXPECT_EQ(b.engine().random().NextU32(), fresh.random().NextU32());
}

}  // namespace
}  // namespace creak::testing
