// The simulated ad and push services: answers in a later frame, load and
// show behaviour from the settings, the full-screen surface, the secondary
// service's placements and the push service's start-up.

#include "platform/ads/ad_services.h"

#include <gtest/gtest.h>

#include "scenarios/engine/ads_fixture.h"

namespace creak::testing {
namespace {

using platform::AdUnitBehaviour;
using platform::ServicesConfig;

// Exercises the simulated services through an engine stepped by hand, since their answers come
// only when a frame runs. Init builds an engine from the given settings, attaches a recorder and
// starts the primary service; tests then call load or show, step, and read the recorded events or
// the handlers' own lists. The secondary and push services are left for the tests to start. An ad
// with a show time suspends the application, and while it is up the tests advance suspendedTick in
// place of Step.
class AdServicesTest : public ::testing::Test {
 protected:
  // May be called several times in one test, once per case. The recorder is dropped before the
  // engine it was built on is replaced, and the new one is attached before the service starts. The
  // key has to be set ahead of InitializeSdk, and the final Step lets the start-up complete before
  // a test makes its first request.
  void Init(ServicesConfig config = TestServicesConfig()) {
    events_.reset();
    engine_ = std::make_unique<AdsTestEngine>(std::move(config));
    events_ = std::make_unique<AdEventRecorder>(engine_->engine());
    primary().SetSdkKey(kTestSdkKey);
    primary().InitializeSdk();
    engine_->Step();
  }
  platform::PrimaryMediation& primary() { return engine_->services()->primary(); }
  platform::SecondaryMediation& secondary() { return engine_->services()->secondary(); }
  platform::Engine& engine() { return engine_->engine(); }
  /// Events of `unit` since the last Clear, in order, requests excluded.
  std::vector<std::string> Answers(const std::string& unit) {
    std::vector<std::string> out;
    // Requests are recorded as "load" and "show" beside the answers, so they are filtered out
    // here.
    for (const auto& e : events_->events())
      if (e.unit == unit && e.event != "load" && e.event != "show") out.push_back(e.event);
    return out;
  }

  // Declared before the recorder on purpose: members are destroyed in reverse order, so the
  // recorder goes while its engine still exists.
  std::unique_ptr<AdsTestEngine> engine_;
  std::unique_ptr<AdEventRecorder> events_;
};

TEST_F(AdServicesTest, AnswersArriveInALaterFrameInCallOrder) {
  Init();
  std::vector<std::string> heard;
  primary().interstitialLoaded.Add([&](const std::string& u) { heard.push_back("loaded " + u); });
  primary().interstitialDisplayed.Add([&](const std::string& u) { heard.push_back("displayed " + u); });
  primary().interstitialHidden.Add([&](const std::string& u) { heard.push_back("hidden " + u); });

  // Called from inside a frame (a component's Update) and between frames.
  platform::GameObject& caller = engine().CreateObject("caller");
  struct LoadOnUpdate : platform::Component {
    platform::PrimaryMediation* p = nullptr;
    // Keeps the request to a single one; Update runs every frame and would otherwise load again
    // once the ad was used up.
    bool done = false;
    void Update() override {
      if (!done) p->LoadInterstitial(kUnitA);
      done = true;
    }
  };
  caller.AddComponent<LoadOnUpdate>()->p = &primary();
  // Update makes the request inside this frame, so the answer may come in the next one at the
  // earliest. Readiness changes along with the answer, not with the request.
  engine_->Step();
  EXPECT_TRUE(heard.empty()) << "answered inside the frame of the call";
  EXPECT_FALSE(primary().IsInterstitialReady(kUnitA));
  engine_->Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded " + kUnitA}));

  // A call made between frames is not answered on the spot either: the list still has one entry
  // until the Step, which then delivers both show answers in order.
  primary().ShowInterstitial(kUnitA);  // between frames
  EXPECT_EQ(heard.size(), 1u);
  engine_->Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded " + kUnitA, "displayed " + kUnitA, "hidden " + kUnitA}));
}

// Each load takes the next outcome from the list, and the last one repeats. With failed, failed,
// loaded the first two rounds fail and rounds three to five succeed.
TEST_F(AdServicesTest, LoadOutcomesFollowTheSettingAndTheLastRepeats) {
  struct Case {
    std::vector<bool> loads;
    std::vector<std::string> expected;  // answers of five loads in turn
  };
  const Case cases[] = {
      {Loads({"loaded"}), {"loaded", "loaded", "loaded", "loaded", "loaded"}},
      {Loads({"failed"}), {"load_failed", "load_failed", "load_failed", "load_failed", "load_failed"}},
      {Loads({"failed", "failed", "loaded"}), {"load_failed", "load_failed", "loaded", "loaded", "loaded"}},
      {Loads({"loaded", "failed"}), {"loaded", "load_failed", "load_failed", "load_failed", "load_failed"}},
  };
  for (const Case& c : cases) {
    ServicesConfig config = TestServicesConfig();
    config.units[kUnitA].loads = c.loads;
    Init(config);
    std::vector<std::string> got;
    for (int i = 0; i < 5; ++i) {
      primary().LoadInterstitial(kUnitA);
      engine_->Step();
      // An ad still held would swallow the next request without using an outcome, so each round
      // shows what it loaded. The second Step delivers the show's answers before the next round.
      if (primary().IsInterstitialReady(kUnitA)) primary().ShowInterstitial(kUnitA);  // use it up
      engine_->Step();
    }
    for (const auto& e : events_->events())
      if (e.unit == kUnitA && (e.event == "loaded" || e.event == "load_failed")) got.push_back(e.event);
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(AdServicesTest, RepeatedLoadRequestsGetOneAnswer) {
  ServicesConfig config = TestServicesConfig();
  config.units[kUnitB].loads = Loads({"failed", "loaded"});
  Init(config);
  // While loading: one answer for three requests.
  for (int i = 0; i < 3; ++i) primary().LoadInterstitial(kUnitB);
  // Three requests use up just one outcome. Had each taken its own, the second would have been
  // answered with "loaded".
  engine_->Step(3);
  EXPECT_EQ(Answers(kUnitB), (std::vector<std::string>{"load_failed"}));
  // While an ad is held: further requests neither answer nor use an outcome.
  primary().LoadInterstitial(kUnitB);
  engine_->Step(2);
  ASSERT_TRUE(primary().IsInterstitialReady(kUnitB));
  primary().LoadInterstitial(kUnitB);
  primary().LoadInterstitial(kUnitB);
  engine_->Step(3);
  EXPECT_EQ(Answers(kUnitB), (std::vector<std::string>{"load_failed", "loaded"}));
  // Six requests were made in all, but only two counted as loads: the first of the opening three
  // and the one after the failure.
  EXPECT_EQ(primary().loadCount(kUnitB), 2);
}

TEST_F(AdServicesTest, ShowUsesUpTheAdAndAnswersByTheSetting) {
  struct Case {
    bool loaded;
    bool showFails;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {true, false, {"displayed", "hidden"}},
      {true, true, {"display_failed"}},
      {false, false, {}},  // nothing loaded: the show is ignored
  };
  for (const Case& c : cases) {
    ServicesConfig config = TestServicesConfig();
    config.units[kUnitC].loads = Loads({c.loaded ? "loaded" : "failed"});
    config.units[kUnitC].showFails = c.showFails;
    Init(config);
    primary().LoadInterstitial(kUnitC);
    engine_->Step(2);
    // Drops the load's own answer so that only those of the show are compared.
    events_->Clear();
    primary().ShowInterstitial(kUnitC);
    // The ad is spent at the moment of the show, before any answer arrives and even when the show
    // is going to fail.
    EXPECT_FALSE(primary().IsInterstitialReady(kUnitC));
    engine_->Step(3);
    EXPECT_EQ(Answers(kUnitC), c.expected) << "loaded " << c.loaded << " showFails " << c.showFails;
    EXPECT_FALSE(engine().app().suspended());
  }
}

TEST_F(AdServicesTest, ShownAdSuspendsTheGameUntilItsTimeOrTheCloseBox) {
  platform::Application::Box box = platform::Application::SuspendedCloseBox(1280, 720);
  // The centre of the close box, computed from the same 1280 by 720 size, so the tap stays inside
  // if the box is moved or resized.
  const platform::Vec2 inBox{(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
  struct Case {
    const char* what;
    float showSeconds;
    bool tap;
    platform::Vec2 at;
    float expectedUp;  // seconds the ad stays up
  };
  // The tap is sent when about 0.5 seconds have passed, and the tick that follows still adds its
  // 0.1, so the loop ends near 0.6. That is within the tolerance of one step plus rounding. The 30
  // second show time makes sure that only the tap can have closed this ad.
  const Case cases[] = {
      {"closes by itself", 2.0f, false, {}, 2.0f},
      {"tap in the close box", 30.0f, true, inBox, 0.5f},
      {"tap outside the box", 3.0f, true, {100, 600}, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServicesConfig config = TestServicesConfig();
    config.units[kRewarded].showSeconds = c.showSeconds;
    Init(config);
    primary().LoadRewardedAd(kRewarded);
    engine_->Step(2);
    events_->Clear();
    primary().ShowRewardedAd(kRewarded);
    ASSERT_TRUE(engine().app().suspended());
    EXPECT_NE(engine().app().suspendedLabel.find(kRewarded), std::string::npos);
    const double gameTime = engine().time().time;
    const float dt = 0.1f;
    float up = 0;
    // The limit of 60 seconds ends the loop if the ad never closes; the duration check below then
    // fails instead of the test hanging.
    while (engine().app().suspended() && up < 60) {
      // A window around 0.5 rather than an equality, because adding 0.1 repeatedly in floats does
      // not hit 0.5 reliably. It is one step wide, so the tap is sent once.
      if (c.tap && up >= 0.45f && up < 0.55f) {
        for (const char* phase : {"down", "up"}) {
          platform::InputEvent e;
          e.kind = platform::InputEvent::Kind::Pointer;
          e.name = phase;
          e.position = c.at;
          engine().input().Queue(e);
        }
        engine().input().BeginFrame(engine().time().frameCount);  // as the window does while suspended
      }
      engine().app().suspendedTick(dt);
      up += dt;
    }
    EXPECT_NEAR(up, c.expectedUp, dt + 1e-3);
    EXPECT_EQ(engine().time().time, gameTime) << "game time ran under the ad";
    // Handlers must not run under the ad. The answers are held back until the first frame after
    // the application resumes.
    EXPECT_TRUE(Answers(kRewarded).empty()) << "answered while the game was suspended";
    engine_->Step();
    // The same list applies to each case, so the reward is also given when the close box ended the
    // ad early.
    EXPECT_EQ(Answers(kRewarded), (std::vector<std::string>{"displayed", "reward", "hidden"}));
  }
}

TEST_F(AdServicesTest, OneSurfaceAtATime) {
  ServicesConfig config = TestServicesConfig();
  // A show time is needed here to keep A on screen while B is asked for.
  config.units[kUnitA].showSeconds = 5;
  Init(config);
  primary().LoadInterstitial(kUnitA);
  primary().LoadInterstitial(kUnitB);
  engine_->Step(2);
  primary().ShowInterstitial(kUnitA);
  ASSERT_TRUE(engine().app().suspended());
  primary().ShowInterstitial(kUnitB);  // e.g. from a handler while A is up
  while (engine().app().suspended()) engine().app().suspendedTick(0.5f);
  engine_->Step();
  EXPECT_EQ(Answers(kUnitA), (std::vector<std::string>{"loaded", "displayed", "hidden"}));
  // The second show is not queued behind the first: it is answered with a failure, and B is never
  // displayed.
  EXPECT_EQ(Answers(kUnitB), (std::vector<std::string>{"loaded", "display_failed"}));
}

TEST_F(AdServicesTest, NothingRunsBeforeInitialisationOrWithoutAKey) {
  // Built by hand because Init would set a key and start the primary service.
  engine_ = std::make_unique<AdsTestEngine>();
  events_ = std::make_unique<AdEventRecorder>(engine());
  primary().LoadInterstitial(kUnitA);  // before InitializeSdk
  primary().InitializeSdk();           // no key set
  primary().LoadRewardedAd(kRewarded);
  secondary().LoadInterstitial();  // before Init
  secondary().Init("", {"DefaultInterstitial"});
  // Two frames give any wrongly accepted request time to load and answer, which makes the empty
  // event list meaningful.
  engine_->Step();
  engine_->Step();
  EXPECT_TRUE(events_->events().empty());
  EXPECT_FALSE(primary().isInitialized());
  EXPECT_FALSE(secondary().isInitialized());
  EXPECT_EQ(engine().Find(platform::SecondaryMediation::kEventRelayObjectName), nullptr);
}

TEST_F(AdServicesTest, BannerShowsOnlyOnceCreated) {
  Init();
  // A show before the banner exists is ignored and not remembered: it adds no event to the count
  // below.
  primary().ShowBanner(kBanner);
  EXPECT_FALSE(primary().IsBannerVisible(kBanner));
  primary().CreateBanner(kBanner);
  primary().ShowBanner(kBanner);
  primary().ShowBanner(kBanner);
  EXPECT_TRUE(primary().IsBannerVisible(kBanner));
  primary().HideBanner(kBanner);
  EXPECT_FALSE(primary().IsBannerVisible(kBanner));
  // Showing a banner that is already visible raises no second event, so three calls to ShowBanner
  // leave a count of 1.
  EXPECT_EQ(events_->Count("banner_shown", kBanner), 1);
  EXPECT_EQ(events_->Count("banner_hidden", kBanner), 1);
  EXPECT_FALSE(engine().app().suspended()) << "a banner does not cover the game";
}

TEST_F(AdServicesTest, SecondaryCappedPlacementFailsAndKeepsTheAd) {
  ServicesConfig config = TestServicesConfig();
  config.secondary.failingPlacements = {"DefaultInterstitial"};
  Init(config);
  std::vector<std::string> failed;
  secondary().interstitialShowFailed.Add([&](const std::string& p) { failed.push_back(p); });
  secondary().Init(kTestSecondAppKey, {"DefaultInterstitial", "Level_Complete"});
  secondary().LoadInterstitial();
  engine_->Step();
  ASSERT_TRUE(secondary().IsInterstitialReady());

  // The failure belongs to the placement and not to the ad, which stays ready. The next placement
  // can therefore show it with no further load.
  secondary().ShowInterstitial("DefaultInterstitial");
  engine_->Step();
  EXPECT_EQ(failed, (std::vector<std::string>{"DefaultInterstitial"}));
  EXPECT_TRUE(secondary().IsInterstitialReady());

  secondary().ShowInterstitial("Level_Complete");
  EXPECT_FALSE(secondary().IsInterstitialReady());
  engine_->Step();
  EXPECT_EQ(events_->Count("secondary_displayed", "Level_Complete"), 1);
  EXPECT_EQ(events_->Count("secondary_hidden", "Level_Complete"), 1);
  secondary().ShowInterstitial("Level_Complete");  // nothing ready: ignored
  engine_->Step();
  // Showing with nothing ready gives no failure event, unlike the failing placement, so the count
  // stays at 1.
  EXPECT_EQ(failed.size(), 1u);
}

TEST_F(AdServicesTest, SecondaryRelayObjectMarksAStartedServiceAcrossScenes) {
  Init();
  secondary().Init(kTestSecondAppKey, {"DefaultInterstitial"});
  // A repeated Init must neither create a second relay object nor report the start again.
  secondary().Init(kTestSecondAppKey, {"DefaultInterstitial"});
  engine_->Load(R"({ "scene": "Other", "objects": [ { "id": "x" } ] })");
  int relays = 0;
  // Counts over all objects, since Find would return one relay even if there were two. The scene
  // loaded above does not contain it, so the relay must have survived the change.
  for (auto* o : engine().objects())
    if (o->name() == platform::SecondaryMediation::kEventRelayObjectName) ++relays;
  EXPECT_EQ(relays, 1);
  EXPECT_EQ(events_->Count("secondary_init"), 1);
}

TEST_F(AdServicesTest, PushStartsWithAnAppIdAndDeliversOpenedNotificationsLater) {
  Init();
  platform::PushService& push = engine_->services()->push();
  int opened = 0;
  // If this one were kept and delivered after the start, the count at the end would be 2 instead
  // of 1.
  push.OpenNotification({});  // before start: dropped
  push.StartInit(kTestPushAppId);
  // Registered between StartInit and EndInit; the service counts as started once EndInit has run.
  push.HandleNotificationOpened([&](const platform::PushNotification& n) {
    ++opened;
    EXPECT_EQ(n.title, "Come back");
  });
  push.EndInit();
  ASSERT_TRUE(push.isStarted());
  push.OpenNotification({"Come back", "The house waits", ""});
  EXPECT_EQ(opened, 0);
  engine_->Step();
  EXPECT_EQ(opened, 1);

  // A second engine has push services of its own, so the started state of the first does not carry
  // over.
  AdsTestEngine other;
  platform::PushService& noId = other.services()->push();
  noId.StartInit("");
  noId.EndInit();
  EXPECT_FALSE(noId.isStarted());
}

}  // namespace
}  // namespace creak::testing
