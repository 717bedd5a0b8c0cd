// The ad manager against the simulated services: start-up, the retry
// back-off, the order in which interstitials are tried, the failure and
// close handlers, rewarded and banner operations, and its lifetime.

#include "ads/ads_manger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/type_registry.h"
#include "scenarios/engine/ads_fixture.h"

namespace creak::testing {
namespace {

using platform::ServicesConfig;

// One frame at 60 frames a second. The expected times below are counted in these frames.
constexpr float kDt = 1.0f / 60.0f;

// Builds a fresh engine, event recorder and manager for each Make, so the tests that loop over
// cases start every case from nothing. Make only builds; StartUp also runs the manager until the
// services have answered its first requests.
class AdsMangerTest : public ::testing::Test {
 protected:
  /// An engine with a manager object made in code (network on unless
  /// `offline`); nothing has run yet.
  void Make(ServicesConfig config = TestServicesConfig(), bool offline = false) {
    // The recorder was built on the old engine, so it goes before the next line destroys that
    // engine.
    events_.reset();
    engine_ = std::make_unique<AdsTestEngine>(std::move(config));
    engine().app().SetOffline(offline);
    // The recorder is attached before the manager exists, so nothing the manager does can be
    // missed.
    events_ = std::make_unique<AdEventRecorder>(engine());
    manager_ = engine().CreateObject("AdsManger").AddComponent<AdsManger>();
  }
  /// Runs the one-second start-up and the frames the services answer in.
  void StartUp(ServicesConfig config = TestServicesConfig()) {
    Make(std::move(config));
    engine_->Run(1.0f, kDt);
    // The services answer in later frames: one for initialisation, then another for the loads it
    // sets off. Four frames leave room for both.
    engine_->Step(4, kDt);
  }
  platform::Engine& engine() { return engine_->engine(); }
  platform::AdServices& services() { return *engine_->services(); }
  /// Ad events since the last Clear, as "event unit" words, keeping only
  /// events whose name is in `names` (all when empty).
  std::vector<std::string> Lines(std::initializer_list<const char*> names = {}) {
    // An empty `names` makes `keep` start as true, so every event passes. An event without a unit
    // gives just its name, with no trailing space, as in "init".
    std::vector<std::string> out;
    for (const auto& e : events_->events()) {
      bool keep = names.size() == 0;
      for (const char* n : names) keep = keep || e.event == n;
      if (keep) out.push_back(e.unit.empty() ? e.event : e.event + " " + e.unit);
    }
    return out;
  }
  // Scripts the outcome of each unit's loads. A one-word script holds for every load, which the
  // back-off tests rely on; a list such as failed, loaded gives a different answer the second
  // time.
  static ServicesConfig Filling(bool a, bool b, bool c, bool secondary) {
    ServicesConfig config = TestServicesConfig();
    config.units[kUnitA].loads = Loads({a ? "loaded" : "failed"});
    config.units[kUnitB].loads = Loads({b ? "loaded" : "failed"});
    config.units[kUnitC].loads = Loads({c ? "loaded" : "failed"});
    config.secondary.loads = Loads({secondary ? "loaded" : "failed"});
    return config;
  }

  // Declared before the recorder so that it is destroyed after it, the same order Make keeps by
  // hand.
  std::unique_ptr<AdsTestEngine> engine_;
  std::unique_ptr<AdEventRecorder> events_;
  // Not owned: the engine's object holds the component. It stays null in StartSceneTest, where the
  // manager comes from the scene and is reached through Instance.
  AdsManger* manager_ = nullptr;
};

TEST_F(AdsMangerTest, StartUpRunsOneSecondLaterInOrderThenLoadsMain) {
  Make();
  // Both flags are set to true first, so finding them false later proves that start-up wrote them
  // and did not just leave a default.
  services().primary().SetIsAgeRestrictedUser(true);
  services().primary().SetDoNotSell(true);
  // 0.98 s stops short of the one-second mark, and the two frames below bring the time to about
  // 1.013 s, just past it.
  engine_->Run(0.98f, kDt);
  EXPECT_TRUE(manager_->conex);
  EXPECT_TRUE(events_->events().empty()) << "started before the second was up";

  engine_->Step(2, kDt);
  std::vector<std::string> firstFrame;
  // Reads all records, not only ad events, because the scene change must be placed in order among
  // the service calls.
  for (const auto& v : events_->all()) {
    if (const platform::Value* ad = v.Find("ad")) {
      const platform::Value* unit = v.Find("unit");
      firstFrame.push_back(ad->AsString() + (unit ? " " + unit->AsString() : ""));
    } else if (const platform::Value* scene = v.Find("scene")) {
      firstFrame.push_back("scene " + scene->AsString());
    }
  }
  // Only unit A is asked for in the same frame as init. B and C are asked for once the service
  // reports that it is initialised, so they are absent here.
  EXPECT_EQ(firstFrame, (std::vector<std::string>{"push_init", "init", "load " + kUnitA, "secondary_init",
                                                  "secondary_load", "scene Main"}));
  EXPECT_EQ(engine().scenes().activeSceneName(), "Main");

  EXPECT_EQ(manager_->interstitialAdUnitA, kUnitA);
  EXPECT_EQ(manager_->interstitialAdUnitB, kUnitB);
  EXPECT_EQ(manager_->interstitialAdUnitC, kUnitC);
  EXPECT_EQ(manager_->defaultPlacement, "DefaultInterstitial");
  EXPECT_EQ(manager_->fallbackPlacement, "Level_Complete");
  EXPECT_EQ(services().secondary().placements(),
            (std::vector<std::string>{"DefaultInterstitial", "Level_Complete"}));
  EXPECT_FALSE(services().primary().isAgeRestrictedUser());
  EXPECT_FALSE(services().primary().doNotSell());
  EXPECT_EQ(services().push().inFocusDisplay(), platform::PushService::InFocusDisplay::Notification);
  EXPECT_EQ(services().push().openedHandlerCount(), 1);

  // Initialised: every interstitial unit is asked for an ad.
  engine_->Step(3, kDt);
  EXPECT_TRUE(services().primary().isInitialized());
  for (const std::string& unit : {kUnitA, kUnitB, kUnitC})
    EXPECT_TRUE(services().primary().IsInterstitialReady(unit)) << unit;
}

TEST_F(AdsMangerTest, WithoutNetworkNothingStarts) {
  Make(TestServicesConfig(), /*offline=*/true);
  engine_->Run(5.0f, kDt);
  // A show request without a network must be harmless too, so it is made before the checks that
  // nothing was recorded.
  manager_->showInterstitial();
  engine_->Step(2, kDt);
  EXPECT_FALSE(manager_->conex);
  EXPECT_TRUE(events_->events().empty());
  // A manager made in code loads no scene while offline. The Start scene does go on to Main
  // offline, which StartSceneTest covers.
  for (const auto& v : events_->all()) EXPECT_EQ(v.Find("scene"), nullptr) << v.ToJson();
  EXPECT_FALSE(services().primary().initializationStarted());
  EXPECT_FALSE(services().push().isStarted());
  EXPECT_FALSE(services().secondary().isInitialized());
  EXPECT_EQ(engine().Find(platform::SecondaryMediation::kEventRelayObjectName), nullptr);
}

TEST_F(AdsMangerTest, FailingUnitsRetryWithDoublingBackOff) {
  // All three units fail every load. A fails first (its load starts at the
  // second mark), B and C a frame later: three failures, three calls, after
  // 2, 4 and 8 s. Each call fails three more times, and so on up to 64 s.
  StartUp(Filling(false, false, false, false));
  // All units share one attempt count: A's failure makes it 1, B's 2 and C's 3, and each failure
  // leaves its own delayed call.
  EXPECT_EQ(manager_->interstitialRetryAttempt, 3);
  EXPECT_EQ(manager_->pendingInvokeCount(), 3);

  // The last expected load comes at 62/60 + 8 + 1/60 + 64, about 73.05 s, so 75 s more is enough
  // to see it.
  engine_->Run(75.0f, kDt);
  std::vector<double> loadsOfC;
  for (const auto& e : events_->Named("load"))
    if (e.unit == kUnitC) loadsOfC.push_back(e.time);
  // A is asked for in frame 60 and fails in frame 61. B and C are asked for in frame 61 and fail
  // in frame 62.
  const double failA = 61 * kDt, failBC = 62 * kDt, frame = kDt;
  const double expected[] = {
      61 * kDt,                 // asked after initialisation
      failA + 2,                // 1st failure
      failBC + 4,               // 2nd
      failBC + 8,               // 3rd
      failA + 2 + frame + 16,   // 4th (the call at failA + 2 fails a frame later)
      failA + 2 + frame + 32,   // 5th
      failA + 2 + frame + 64,   // 6th and later: 64 s
      failBC + 4 + frame + 64,  // 7th, 8th, 9th come together: one load
      failBC + 8 + frame + 64,
  };
  // Stops the test here if loads are missing, since the loop below indexes loadsOfC by the length
  // of `expected`.
  ASSERT_GE(loadsOfC.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i)
    EXPECT_NEAR(loadsOfC[i], expected[i], 1e-3) << "load " << i;
}

TEST_F(AdsMangerTest, BackOffFollowsTheFailureCountAndResetsOnALoad) {
  StartUp();
  struct Case {
    int failuresBefore;
    bool loadedFirst;  // a successful load comes in before the failure
    float delay;
  };
  // The delay is 2 to the power of the new count, with the power held at 6. Five earlier failures
  // give count 6 and 64 s, and 40 still give 64 s. A load first sets the count to 0, so the
  // failure after it makes 1 and waits 2 s.
  const Case cases[] = {{0, false, 2},  {1, false, 4},  {2, false, 8},   {3, false, 16}, {4, false, 32},
                        {5, false, 64}, {6, false, 64}, {40, false, 64}, {40, true, 2}};
  for (const Case& c : cases) {
    manager_->interstitialRetryAttempt = c.failuresBefore;
    if (c.loadedFirst) manager_->OnInterstitialLoaded(kUnitB);
    manager_->OnInterstitialLoadFailed(kUnitA);
    EXPECT_EQ(manager_->interstitialRetryAttempt, c.loadedFirst ? 1 : c.failuresBefore + 1);
    // Exactly one call may be waiting, or the time measured below could belong to another failure.
    // The default set-up fills every unit, so start-up leaves none behind.
    ASSERT_EQ(manager_->pendingInvokeCount(), 1);
    const double from = engine().time().time;
    while (manager_->pendingInvokeCount() > 0 && engine().time().time < from + 100) engine_->Step(1, 0.05f);
    // Time moves in steps of 0.05 s, so the call may run up to one step late.
    EXPECT_NEAR(engine().time().time - from, c.delay, 0.05 + 1e-3) << "after " << c.failuresBefore;
  }
  // Delayed calls are made by method name, so a wrong name would still count down on time and only
  // show up in the log.
  EXPECT_FALSE(events_->HasLog("Invoke(\"LoadInterstitials\") on AdsManger: unknown method"));
}

TEST_F(AdsMangerTest, RetriesStayBoundedWhileUnitsNeverFill) {
  StartUp(Filling(false, false, false, false));
  int mostPending = 0;
  // Up to 36000 steps of 1/30 s, which is 20 minutes of play. The loop ends as soon as more than
  // 30 calls wait, so runaway growth fails quickly instead of slowing the test down.
  for (int i = 0; i < 20 * 60 * 30 && mostPending <= 30; ++i) {
    engine_->Step(1, 1.0f / 30.0f);
    mostPending = std::max(mostPending, manager_->pendingInvokeCount());
  }
  // Calls that come due together ask once, so each 64 s round costs a few
  // loads instead of three times the round before.
  EXPECT_LE(mostPending, 30);
  // 64 s is the longest delay, so this window covers one full round of retries.
  const double end = engine().time().time;
  int lastRound = 0;
  for (const auto& e : events_->Named("load"))
    if (e.time > end - 64) ++lastRound;
  EXPECT_LE(lastRound, 30);
}

TEST_F(AdsMangerTest, ShowTriesUnitsInOrderThenTheSecondaryService) {
  struct Case {
    bool a, b, c, secondary;
    std::vector<std::string> expected;
  };
  // A ready unit hides the state of those after it, as the second row shows with B empty. When the
  // secondary service has to step in, A is also asked for again; when nothing is ready, nothing is
  // shown or loaded.
  const Case cases[] = {
      {true, true, true, true, {"show " + kUnitA}},
      {true, false, true, true, {"show " + kUnitA}},
      {false, true, true, false, {"show " + kUnitB}},
      {false, false, true, true, {"show " + kUnitC}},
      {false, false, false, true, {"secondary_show DefaultInterstitial", "load " + kUnitA}},
      {false, false, false, false, {}},
  };
  for (const Case& c : cases) {
    StartUp(Filling(c.a, c.b, c.c, c.secondary));
    events_->Clear();
    manager_->showInterstitial();
    // No frame runs between the call and this check, so the list holds only what showInterstitial
    // did itself.
    EXPECT_EQ(Lines(), c.expected) << "ready " << c.a << c.b << c.c << c.secondary;
  }
}

TEST_F(AdsMangerTest, DisplayFailureShowsTheNextUnitAndReloads) {
  struct Case {
    const char* what;
    bool a, b, c;
    std::string failing;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"A fails, B shown",
       true,
       true,
       true,
       kUnitA,
       {"show " + kUnitA, "display_failed " + kUnitA, "show " + kUnitB}},
      {"B fails, C shown",
       false,
       true,
       true,
       kUnitB,
       {"show " + kUnitB, "display_failed " + kUnitB, "show " + kUnitC}},
      // C is tried again although its ad is used up: nothing shows, no loop.
      {"C fails, C again", false, false, true, kUnitC, {"show " + kUnitC, "display_failed " + kUnitC}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServicesConfig config = Filling(c.a, c.b, c.c, false);
    // The unit still loads and reports ready; only its display fails. That makes it the one picked
    // first.
    config.units[c.failing].showFails = true;
    StartUp(config);
    events_->Clear();
    manager_->showInterstitial();
    // Thirty frames are far more than the fallback needs, so a unit shown again and again would
    // appear as extra lines.
    engine_->Step(30, kDt);
    EXPECT_EQ(Lines({"show", "display_failed"}), c.expected);
    // Then every unit is asked again: the failed one must come back.
    EXPECT_EQ(events_->Count("load", c.failing), 1);
  }
}

TEST_F(AdsMangerTest, DisplayedIsLoggedAndAClosedAdIsReplaced) {
  StartUp();
  events_->Clear();
  manager_->showInterstitial();
  engine_->Step(3, kDt);
  // The text is matched exactly as the manager logs it, with the unit id joined on without a
  // space.
  EXPECT_TRUE(events_->HasLog("Dispayeeed" + kUnitA));
  EXPECT_EQ(Lines({"show", "displayed", "hidden", "load", "loaded"}),
            (std::vector<std::string>{"show " + kUnitA, "displayed " + kUnitA, "hidden " + kUnitA,
                                      "load " + kUnitA, "loaded " + kUnitA}));
  EXPECT_EQ(manager_->interstitialRetryAttempt, 0);
}

TEST_F(AdsMangerTest, SecondaryShowFailureFallsBackOnce) {
  struct Case {
    std::vector<std::string> capped;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{"DefaultInterstitial"},
       {"secondary_show DefaultInterstitial", "secondary_show_failed DefaultInterstitial",
        "secondary_show Level_Complete", "secondary_displayed Level_Complete",
        "secondary_hidden Level_Complete"}},
      // A failing fallback is not asked again every frame.
      {{"DefaultInterstitial", "Level_Complete"},
       {"secondary_show DefaultInterstitial", "secondary_show_failed DefaultInterstitial",
        "secondary_show Level_Complete", "secondary_show_failed Level_Complete"}},
  };
  for (const Case& c : cases) {
    // All three primary units stay empty, so the show request has to reach the secondary service.
    ServicesConfig config = Filling(false, false, false, true);
    config.secondary.failingPlacements = c.capped;
    StartUp(config);
    events_->Clear();
    manager_->showInterstitial();
    // A full second of frames, so a fallback asked for in every frame would add dozens of lines.
    engine_->Step(60, kDt);
    EXPECT_EQ(Lines({"secondary_show", "secondary_show_failed", "secondary_displayed", "secondary_hidden"}),
              c.expected);
  }
}

TEST_F(AdsMangerTest, RewardedVideoLoadsWithBackOffAndShowsWhenReady) {
  ServicesConfig config = TestServicesConfig();
  // The first load fails and the second succeeds, so one retry is enough.
  config.units[kRewarded].loads = Loads({"failed", "loaded"});
  StartUp(config);
  EXPECT_EQ(manager_->rewardedAdUnitId, kRewarded);
  manager_->ShowRewardedVideo();  // not loaded yet: nothing
  manager_->InitializeRewardedAds();
  engine_->Step(2, kDt);
  EXPECT_EQ(manager_->rewardedRetryAttempt, 1);
  EXPECT_FALSE(services().primary().IsRewardedAdReady(kRewarded));
  // The first failure waits 2 s; the remaining 0.1 s leaves time for the answer. The successful
  // load sets the count back to 0.
  engine_->Run(2.1f, kDt);
  EXPECT_TRUE(services().primary().IsRewardedAdReady(kRewarded));
  EXPECT_EQ(manager_->rewardedRetryAttempt, 0);

  events_->Clear();
  manager_->ShowRewardedVideo();
  engine_->Run(5.0f, kDt);
  // No reward is granted and the unit is not reloaded after it closes.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"show " + kRewarded, "displayed " + kRewarded,
                                               "reward " + kRewarded, "hidden " + kRewarded}));
}

TEST_F(AdsMangerTest, RewardedDisplayFailureReloads) {
  ServicesConfig config = TestServicesConfig();
  config.units[kRewarded].showFails = true;
  StartUp(config);
  manager_->InitializeRewardedAds();
  manager_->InitializeRewardedAds();  // a second press adds no second set of handlers
  engine_->Step(2, kDt);
  events_->Clear();
  manager_->ShowRewardedVideo();
  engine_->Step(3, kDt);
  // A second set of handlers would answer the failed display twice and put another load in this
  // list.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"show " + kRewarded, "display_failed " + kRewarded,
                                               "load " + kRewarded, "loaded " + kRewarded}));
}

TEST_F(AdsMangerTest, BannerOperationsLogAndShowOnlyACreatedBanner) {
  StartUp();
  EXPECT_EQ(manager_->bannerAdUnitId, kBanner);
  manager_->ShowBanner();
  EXPECT_TRUE(events_->HasLog("show banner"));
  EXPECT_FALSE(services().primary().IsBannerVisible(kBanner)) << "nothing creates the banner";

  // The test creates the banner itself, because ShowBanner only makes an existing one visible.
  services().primary().CreateBanner(kBanner);
  manager_->ShowBanner();
  EXPECT_TRUE(services().primary().IsBannerVisible(kBanner));
  manager_->HideBanner();
  EXPECT_TRUE(events_->HasLog("hide banner"));
  EXPECT_FALSE(services().primary().IsBannerVisible(kBanner));
}

TEST_F(AdsMangerTest, UiOperationsReachTheServicesByName) {
  ServicesConfig config = TestServicesConfig();
  // The start-up load fails, so no ad is available at first; the load asked for by loadInters then
  // succeeds.
  config.secondary.loads = Loads({"failed", "loaded"});
  StartUp(config);
  const platform::TypeInfo* type = manager_->typeInfo();
  ASSERT_NE(type, nullptr);
  EXPECT_FALSE(manager_->IsInterstitialAvailable());
  events_->Clear();
  for (const char* method : {"loadInters", "TestIntegration", "IsInterstitialAvailable"}) {
    platform::Status s = platform::InvokeMethod(*manager_, method, {});
    EXPECT_TRUE(s.ok()) << method << ": " << s.message();
  }
  engine_->Step(2, kDt);
  // The first two lines come from the calls themselves and the third from a later frame.
  // IsInterstitialAvailable only asks, so it adds no line.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"secondary_load", "mediation_debugger", "secondary_loaded"}));
  EXPECT_TRUE(manager_->IsInterstitialAvailable());
  // These are only looked up, not run: the check proves that the names are registered without
  // arguments, not what the methods do.
  for (const char* method :
       {"showInterstitial", "ShowRewardedVideo", "ShowBanner", "HideBanner", "InitializeRewardedAds",
        "LoadInterstitials", "LoadRewarded", "InitializeInterstitialAds"})
    EXPECT_NE(type->FindMethod(method, 0), nullptr) << method;
}

TEST_F(AdsMangerTest, KeysNeverReachAReportOrADump) {
  ServicesConfig config = TestServicesConfig();
  // A first fails and is then retried within the 3 s below, so the failure and retry reports are
  // searched as well.
  config.units[kUnitA].loads = Loads({"failed", "loaded"});
  StartUp(config);
  manager_->showInterstitial();
  manager_->InitializeRewardedAds();
  manager_->TestIntegration();
  manager_->ShowBanner();
  engine_->Run(3.0f, kDt);
  std::string everything;
  for (const auto& v : events_->all()) everything += v.ToJson() + "\n";
  everything += manager_->typeInfo()->Dump(*manager_).ToJson();
  for (const std::string& secret : {kTestSdkKey, kTestSecondAppKey, kTestPushAppId})
    EXPECT_EQ(everything.find(secret), std::string::npos) << secret;
  // Guards against an empty result: if nothing had been recorded, the searches above would pass
  // without proving anything.
  EXPECT_NE(everything.find(kUnitB), std::string::npos) << "unit ids are reported";
}

// ---- lifetime and the start scene ----

class StartSceneTest : public AdsMangerTest {
 protected:
  // Loads the real Start scene instead of making a manager in code. The recorder is attached
  // before the load, so it sees the scene's first actions.
  void LoadStart(bool offline) {
    events_.reset();
    engine_ = std::make_unique<AdsTestEngine>();
    engine().app().SetOffline(offline);
    events_ = std::make_unique<AdEventRecorder>(engine());
    engine().scenes().RegisterAssetScenes();
    platform::Status s = engine().scenes().LoadNow("Start");
    ASSERT_TRUE(s.ok()) << s.message();
  }
};

TEST_F(StartSceneTest, InstanceStillServesAfterMainHasLoaded) {
  LoadStart(false);
  AdsManger* first = AdsManger::Instance.Get();
  ASSERT_NE(first, nullptr);
  engine_->Run(1.1f, kDt);
  ASSERT_EQ(engine().scenes().activeSceneName(), "Main");
  // Main has replaced Start by now, so the same pointer shows that the manager outlives the scene
  // it came from.
  ASSERT_EQ(AdsManger::Instance.Get(), first);
  EXPECT_TRUE(first->conex);
  events_->Clear();
  AdsManger::Instance->showInterstitial();
  EXPECT_EQ(Lines({"show"}), (std::vector<std::string>{"show " + first->interstitialAdUnitA}));

  // One frame runs before the check. Instance is a handle and must turn false rather than keep
  // pointing at the destroyed manager.
  engine().Destroy(first->gameObject());
  engine_->Step(1, kDt);
  EXPECT_FALSE(AdsManger::Instance) << "a destroyed manager must read as gone";
}

TEST_F(StartSceneTest, WithoutNetworkTheStartSceneGoesOnToMain) {
  LoadStart(true);
  // Checks both sides of the one-second mark: still in Start at 0.9 s, in Main by 1.1 s.
  engine_->Run(0.9f, kDt);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Start");
  engine_->Run(0.2f, kDt);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Main");
  ASSERT_TRUE(AdsManger::Instance);
  EXPECT_FALSE(AdsManger::Instance->conex);
  EXPECT_TRUE(events_->events().empty());
}

TEST_F(StartSceneTest, LoadingStartAgainKeepsTheFirstManagerAndStartsNothingTwice) {
  LoadStart(false);
  engine_->Run(1.1f, kDt);
  AdsManger* first = AdsManger::Instance.Get();
  ASSERT_EQ(engine().scenes().activeSceneName(), "Main");

  ASSERT_TRUE(engine().scenes().LoadNow("Start").ok());
  // Right after the load both exist: the one that survived and the one Start brought along. The
  // newcomer must be gone once Main is back.
  EXPECT_EQ(engine().FindObjectsOfType<AdsManger>().size(), 2u);
  EXPECT_EQ(AdsManger::Instance.Get(), first);
  engine_->Run(1.1f, kDt);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Main") << "the start scene stalled";
  EXPECT_EQ(engine().FindObjectsOfType<AdsManger>().size(), 1u);
  EXPECT_EQ(AdsManger::Instance.Get(), first);
  // The recorder is never cleared in this test, so the counts span both visits to Start.
  for (const char* once : {"init", "initialized", "push_init", "secondary_init"})
    EXPECT_EQ(events_->Count(once), 1) << once;
}

}  // namespace
}  // namespace creak::testing
