#include "bot/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "bot/enemy_watch.h"
#include "bot/navigator.h"
#include "bot/progress_watch.h"
#include "bot/puzzle_solver.h"
#include "bot/route.h"
#include "bot/senses.h"
#include "inventory/inventory.h"
#include "inventory/item.h"
#include "platform/core/game_object.h"
#include "platform/math/portable_trig.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "player/player_controller.h"
#include "session/game_controll.h"
#include "world/door.h"
#include "world/hide_place.h"
#include "world/interact.h"
#include "world/lock.h"
#include "world/puzzle.h"

namespace creak::bot {

using platform::GameObject;
using platform::ObjectRef;
using platform::Value;
using platform::Vec3;

namespace {

// The level file's names the bot relies on: the menu's buttons, the
// panels' buttons, the controls help's close button.
constexpr const char* kNewGameButton = "btn_new_game";
constexpr const char* kContinueButton = "btn_continue";
constexpr const char* kWinMenuButton = "btn_win_menu";
constexpr const char* kGameOverMenuButton = "btn_game_over_menu";
constexpr const char* kPauseMenuButton = "btn_pause_menu";
constexpr const char* kSaveButton = "btn_save";
constexpr const char* kControlsCloseButton = "btn_controls_close";

constexpr float kMaxLookAxis = 1.5f;    // the fastest the bot turns: 1.5 units of look axis
constexpr float kStandReached = 0.3f;   // metres from a stand point that count as there
constexpr double kPressGap = 0.45;      // seconds between two presses of Interact
constexpr float kDoorAhead = 1.9f;      // metres from a closed door at which the bot stops to open it
constexpr float kDoorClearance = 1.4f;  // metres kept from a door's middle while it swings open
constexpr double kQuietToResume = 6.0;  // seconds without news of the enemy before the route goes on
constexpr double kQuietToUnhide = 8.0;  // ... before leaving a hide place
constexpr double kUnseenToHide = 1.0;   // seconds unseen before going into a hide place
constexpr double kLongestHide = 40.0;   // seconds hidden at most, unless the enemy is close
// A looping run saves once this many steps are done (or half a shorter route).
constexpr size_t kSaveAfterSteps = 3;
constexpr float kKeepAway = 3.5f;        // metres the way ahead keeps from where the enemy was lately
constexpr double kEnemyNewsFresh = 6.0;  // seconds news of the enemy counts for the way ahead
constexpr double kLongestWait = 10.0;    // seconds the route waits for it at most
constexpr float kFleeClearance = 2.0f;   // metres a way to flee by keeps from where the enemy was
constexpr float kThreatSight = 9.0f;     // metres within which a seen enemy is fled from
constexpr double kSaveSettles = 10.0;    // seconds of a level in which a continued game's save shows
constexpr double kLeafSwing = 1.0;       // seconds a door's leaf swings open (its clip's 0.8 s and a little)
constexpr float kClosedDoorCost = 2.0f;  // a flight's score lost for each closed door in its way
constexpr float kRunPace =
    3.0f;  // metres a second the bot covers at the full stick (the player's walk speed)
// Metres a second the next metres are judged at: half the bot's pace, so
// that the enemy is given twice the time to come on (the careful side).
constexpr float kWatchedPace = 1.5f;
constexpr float kSampleStep = 0.7f;         // metres between the points of a path that are looked at
constexpr float kWatchedAhead = 5.0f;       // metres of the way ahead kept out of the enemy's view
constexpr float kClearAhead = 20.0f;        // metres of the way on that must be clear to leave a hide place
constexpr float kLurkReach = 9.0f;          // metres of path at most to a hide place to wait in
constexpr float kSafeWalk = 9.0f;           // metres of the enemy's walk to the bot that let the bot come out
constexpr double kLongestHideNear = 120.0;  // seconds hidden at most while the enemy is close

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
float FlatDistance(Vec3 a, Vec3 b) { return Flat(a - b).Length(); }

bool IsOrUnder(const GameObject* obj, const GameObject& root) {
  for (const platform::Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

bool Active(const ObjectRef& ref) {
  const GameObject* o = ref.Get();
  return o && o->activeInHierarchy();
}

bool ActiveId(platform::Engine& engine, const char* id) {
  const GameObject* o = engine.FindById(id);
  return o && o->activeInHierarchy();
}

// Distance from `p` to the polyline from `from` through `corners`.
float DistanceToPath(Vec3 p, Vec3 from, const std::vector<Vec3>& corners) {
  float best = platform::Distance(p, from);
  Vec3 a = from;
  for (const Vec3& b : corners) {
    const Vec3 ab = b - a;
    const float len2 = ab.SqrLength();
    float u = len2 > 0 ? platform::Clamp(platform::Dot(p - a, ab) / len2, 0, 1) : 0;
    best = std::min(best, platform::Distance(p, a + ab * u));
    a = b;
  }
  return best;
}

// `obj` and the active objects under it that `want` picks, depth first.
template <typename Want>
void Collect(GameObject& obj, std::vector<GameObject*>& out, const Want& want) {
  if (!obj.activeInHierarchy()) return;
  if (want(obj)) out.push_back(&obj);
  for (platform::Transform* c : obj.transform().children()) Collect(c->gameObject(), out, want);
}

}  // namespace

// ------------------------------------------------------------------ state

struct Autopilot::State {
  platform::Engine& engine;
  AutopilotOptions options;
  std::vector<Value> reports;
  bool finished = false;

  // ---- the scene
  std::string scene;
  double sceneSince = 0;  // run time the scene appeared
  double nextCancel = 0;  // next press of "Cancel" under an ad
  double nextClick = 0;   // next click allowed
  bool wantContinue = false;

  // ---- the level
  struct Approach {
    bool ok = false;
    Vec3 stand;
    ObjectRef aim;  // what to look at and hit with the probe
  };
  struct HideSpotInfo {
    ObjectRef place;  // the HidePlace's object
    ObjectRef front;  // its interactable part
    Approach approach;
    double shunnedUntil = -1;
  };
  struct DoorInfo {
    ObjectRef door;
    std::vector<ObjectRef> sides;
    bool walkThrough = false;
  };
  enum class Mode { Route, OpenDoor, Flee, Hidden, Ended };

  bool inLevel = false;
  std::vector<RouteStep> route;
  size_t step = 0;
  std::vector<DoorInfo> doors;
  std::vector<HideSpotInfo> hideSpots;
  std::vector<Vec3> refuges;
  Mode mode = Mode::Route;
  Mode modeBeforeCatch = Mode::Route;  // what it was doing in its last free frame
  static const char* ModeName(Mode m) {
    switch (m) {
      case Mode::Route:
        return "route";
      case Mode::OpenDoor:
        return "opening a door";
      case Mode::Flee:
        return "fleeing";
      case Mode::Hidden:
        return "hidden";
      case Mode::Ended:
        return "ended";
    }
    return "";
  }
  double levelStart = 0;  // the level's game time (engine time) at its start
  int lives = 0;
  Approach goal;  // the current route step's
  int goalStep = -1;
  Vec3 goalTargetAt;  // where the target was when the approach was found
  int goalPresses = 0;
  std::vector<Vec3> failedStands;  // stands of this step from which using the target failed
  double nextPress = 0;
  double lastGoalCheck = -1;
  Navigator nav;
  Senses senses;
  EnemyWatch watcher;
  ProgressWatch watch;
  double watchAt = -1;
  float eyeHeight = 1.6f;
  // An open-door errand on the way.
  size_t doorTask = 0;
  double doorTaskUntil = 0;
  // Fleeing and hiding.
  int fleeTarget = -1;  // index into hideSpots, or -1 - refuge index
  double fleeChosenAt = -1;
  double hiddenSince = -1;
  double waitingSince = -1;    // the route waits for the enemy to move on since then
  double holdStillUntil = -1;  // the route waits for a door's leaf to stop until then
  bool lurking = false;        // on the way to a hide place to wait in, not fleeing
  double lastSpotted = -1e9;   // last time the danger ambience told the enemy sees the player
  // A looping run's save halfway.
  bool saveThisGame = false;
  bool saving = false;
  double endedAt = -1;

  State(platform::Engine& e, AutopilotOptions o) : engine(e), options(o) {}

  // ---- the player's own body and the screen
  // The player as the session names it (found while its object is off, at a win).
  PlayerController* Controller() const {
    GameControll* gc = Session();
    return gc ? gc->player.Get() : nullptr;
  }
  GameObject* Player() const {
    PlayerController* pc = Controller();
    return pc ? &pc->gameObject() : nullptr;
  }
  GameControll* Session() const { return engine.FindObjectOfType<GameControll>(); }
  GameObject* Camera() const {
    PlayerController* pc = Controller();
    return pc ? pc->cameraTransform.Get() : nullptr;
  }
  Interact* Probe() const {
    GameObject* p = Player();
    return p ? p->GetComponentInChildren<Interact>() : nullptr;
  }
  Inventory* Hand() const {
    GameObject* p = Player();
    return p ? p->GetComponent<Inventory>() : nullptr;
  }
  bool Hidden() const {
    PlayerController* pc = Controller();
    return pc && pc->hidePlace.Get() != nullptr;
  }

  double LevelTime() const { return engine.time().time - levelStart; }

  void Report(const std::string& what, Value extra = Value::MakeObject()) {
    Value line = Value::MakeObject();
    line.Set("autopilot", what);
    line.Set("level", scene);
    line.Set("game", Value(static_cast<int64_t>(owner->games)));
    line.Set("time", Value(std::round(LevelTime() * 1000) / 1000));
    line.Set("lives", Value(static_cast<int64_t>(lives)));
    if (extra.IsObject())
      for (const auto& [k, v] : extra.AsObject()) line.Set(k, v);
    reports.push_back(std::move(line));
  }
  AutopilotTotals* owner = nullptr;

  // What the probe would hit now: the camera's ray over the probe's layers,
  // the interactable tag only; as last synced (nothing is changed by looking).
  GameObject* ProbeHit() const {
    Interact* probe = Probe();
    GameObject* cam = Camera();
    if (!probe || !cam) return nullptr;
    platform::RaycastHit hit;
    const platform::Transform& t = probe->transform();
    if (!platform::Physics::RaycastAsSynced(engine, t.position(), t.forward(), probe->rayDistance, hit,
                                            probe->interactLayers))
      return nullptr;
    if (!hit.gameObject || hit.gameObject->tag() != probe->interactTag) return nullptr;
    return hit.gameObject;
  }

  // ------------------------------------------------------------ set-up

  bool StartLevel(double t) {
    inLevel = true;
    levelStart = engine.time().time;
    sceneSince = t;
    mode = Mode::Route;
    doors.clear();
    hideSpots.clear();
    refuges.clear();
    senses.Reset();
    watcher.Reset();
    lurking = false;
    waitingSince = -1;
    holdStillUntil = -1;
    nav.ClearGoal();
    watch.GoalReached();
    goalStep = -1;
    hiddenSince = -1;
    fleeTarget = -1;
    saving = false;
    endedAt = -1;
    GameControll* gc = Session();
    lives = gc ? gc->LivesLeft() : 0;
    ++owner->games;
    if (wantContinue) ++owner->continues;
    saveThisGame = options.loop && options.continueEvery > 0 && !wantContinue &&
                   owner->games % options.continueEvery == 0;
    wantContinue = false;
    platform::Status read = ReadRoute(engine.scenes().settings(), route);
    if (!read.ok()) {
      Value extra = Value::MakeObject();
      extra.Set("error", read.message());
      Report("refused", extra);
      finished = true;
      mode = Mode::Ended;
      return false;
    }
    std::vector<Navigator::Gate> gates;
    for (GameObject* o : engine.objects()) {
      if (!o->activeInHierarchy()) continue;
      if (o->GetComponent<Door>()) {
        DoorInfo d;
        d.door = o->ref();
        std::vector<GameObject*> sides;
        Collect(*o, sides, [](GameObject& g) { return g.GetComponent<DoorSiders>() != nullptr; });
        for (GameObject* s : sides) d.sides.push_back(s->ref());
        if (!d.sides.empty()) {
          // The closed leaf's middle, in the door's own frame: the sides'
          // places relative to the door, the leaf's swing left out.
          Vec3 local{};
          for (GameObject* side : sides) {
            Vec3 offset{};
            for (const platform::Transform* up = &side->transform(); up && &up->gameObject() != o;
                 up = up->parent())
              offset = offset + up->localPosition();
            local = local + offset * (1.0f / static_cast<float>(sides.size()));
          }
          // A door one walks through (its leaf's middle at a person's
          // height), not a cupboard's.
          d.walkThrough = local.y > 0.7f;
          if (d.walkThrough)
            gates.push_back({o->transform().TransformPoint({local.x, 0, local.z}), o->transform().forward()});
          doors.push_back(std::move(d));
        }
      }
      if (o->GetComponent<HidePlace>()) {
        HideSpotInfo h;
        h.place = o->ref();
        std::vector<GameObject*> fronts = AimObjectsOf(*o);
        if (!fronts.empty()) {
          h.front = fronts.front()->ref();
          hideSpots.push_back(std::move(h));
        }
      }
    }
    if (const Value* rooms = engine.scenes().settings().Find("rooms"); rooms && rooms->IsObject())
      for (const auto& [name, box] : rooms->AsObject()) {
        if (!box.IsArray() || box.Size() != 6) continue;
        const auto& b = box.AsArray();
        if (!b[0].IsNumber() || !b[1].IsNumber() || !b[2].IsNumber() || !b[4].IsNumber() || !b[5].IsNumber())
          continue;
        Vec3 c{static_cast<float>((b[0].AsNumber() + b[1].AsNumber()) / 2),
               static_cast<float>(b[2].AsNumber()),
               static_cast<float>((b[4].AsNumber() + b[5].AsNumber()) / 2)};
        Vec3 onMesh;
        if (platform::NavMesh::SamplePosition(engine, c, 2.5f, onMesh)) refuges.push_back(onMesh);
      }
    nav.SetGates(gates);
    step = FirstUndoneStep();
    Report("start", [&] {
      Value v = Value::MakeObject();
      v.Set("step", Value(static_cast<int64_t>(step)));
      v.Set("steps", Value(static_cast<int64_t>(route.size())));
      return v;
    }());
    return true;
  }

  // ------------------------------------------------------------ the route

  GameObject* Target(size_t i) const { return i < route.size() ? engine.FindById(route[i].target) : nullptr; }

  // Whether step i's effect is there to see. A take is done while the item
  // is in the hand; an exit only with the win.
  bool StepDone(size_t i) const {
    GameObject* target = Target(i);
    switch (route[i].verb) {
      case StepVerb::Take: {
        Inventory* hand = Hand();
        return target && hand && hand->heldItem.Get() == target;
      }
      case StepVerb::Use:
        if (!target) return false;
        if (auto* lock = target->GetComponent<Lock>()) return lock->isOpen;
        if (auto* door = target->GetComponent<Door>()) return !door->locked;
        return false;
      case StepVerb::Open:
        if (auto* door = target ? target->GetComponent<Door>() : nullptr) return door->state != 0;
        return false;
      case StepVerb::Solve:
        if (auto* board = target ? target->GetComponent<Puzzle>() : nullptr)
          return board->activated || board->IsSolved();
        return false;
      case StepVerb::Exit:
        return false;
    }
    return false;
  }

  // After a load (a new game or a continue): the step after the last one
  // whose effect shows.
  size_t FirstUndoneStep() const {
    size_t first = 0;
    for (size_t i = 0; i < route.size(); ++i)
      if (StepDone(i)) first = i + 1;
    return std::min(first, route.size() - 1);
  }

  // The item a use step needs in the hand (0: none).
  int NeededItem(size_t i) const {
    GameObject* target = Target(i);
    if (!target || route[i].verb != StepVerb::Use) return 0;
    if (auto* lock = target->GetComponent<Lock>()) return lock->isOpen ? 0 : lock->needItem;
    if (auto* door = target->GetComponent<Door>()) return door->locked ? door->keyID : 0;
    return 0;
  }

  int HeldItem() const {
    Inventory* hand = Hand();
    return hand ? hand->CurrentItemID : -1;
  }

  // The take step of the item `id`, searching back from step i.
  std::optional<size_t> TakeStepOf(int id, size_t i) const {
    for (size_t k = i + 1; k-- > 0;) {
      if (route[k].verb != StepVerb::Take) continue;
      GameObject* key = Target(k);
      auto* item = key ? key->GetComponent<Item>() : nullptr;
      if (item && item->itemID == id) return k;
    }
    return std::nullopt;
  }

  // Where to stand to use `target` and what to aim at: a point on the mesh
  // within reach of one of the aim objects, seen from the eye with nothing
  // in between, with the shortest walk from `from`.
  Approach FindApproach(GameObject& target, const std::vector<GameObject*>& aims, Vec3 from) {
    Approach best;
    float bestCost = 1e9f;
    Interact* probe = Probe();
    const float reach = probe ? probe->rayDistance : 2.0f;
    const platform::LayerMask layers = probe ? probe->interactLayers : platform::LayerMask::Default();
    // Rays through triggers: a trigger volume hides nothing.
    const bool triggers = platform::Physics::queriesHitTriggers(engine);
    platform::Physics::SetQueriesHitTriggers(engine, false);
    for (GameObject* aim : aims) {
      const Vec3 p = aim->transform().position();
      for (float r : {0.6f, 0.9f, 1.2f, 1.5f}) {
        for (int k = 0; k < 16; ++k) {
          const float a = static_cast<float>(k) * (2 * 3.14159265f / 16);
          const Vec3 c = p + Vec3{platform::Cos(a) * r, 0, platform::Sin(a) * r};
          Vec3 m;
          if (!platform::NavMesh::SamplePosition(engine, {c.x, p.y - 1.0f, c.z}, 1.4f, m)) continue;
          if (FlatDistance(m, c) > 0.3f || m.y > p.y + 0.3f || m.y < p.y - 2.4f) continue;
          bool failedHere = false;
          for (const Vec3& f : failedStands) failedHere = failedHere || FlatDistance(f, m) < 0.35f;
          if (failedHere) continue;
          // The eye over the stand, and a little nearer (the camera need
          // not be over the body's middle): both must see the aim.
          const Vec3 eye = m + Vec3{0, eyeHeight, 0};
          const Vec3 d = p - eye;
          if (d.Length() > reach - 0.3f) continue;
          const Vec3 nearer = eye + Flat(d).Normalized() * 0.15f;
          auto sees = [&](Vec3 origin) {
            platform::RaycastHit hit;
            return platform::Physics::RaycastAsSynced(engine, origin, p - origin, reach, hit, layers) &&
                   IsOrUnder(hit.gameObject, target);
          };
          if (!sees(eye) || !sees(nearer)) continue;
          const float len = PathLength(engine, from, m);
          if (len < 0) continue;
          const float cost = len + std::fabs(r - 1.0f);
          if (cost < bestCost) {
            bestCost = cost;
            best.ok = true;
            best.stand = m;
            best.aim = aim->ref();
          }
        }
      }
    }
    platform::Physics::SetQueriesHitTriggers(engine, triggers);
    return best;
  }

  // What the probe can use on `target`: it and the objects under it that
  // bear the probe's tag.
  std::vector<GameObject*> AimObjectsOf(GameObject& target) const {
    std::vector<GameObject*> aims;
    Interact* probe = Probe();
    const std::string tag = probe ? probe->interactTag : "Interact";
    Collect(target, aims, [&](GameObject& g) { return g.CompareTag(tag); });
    return aims;
  }

  // ------------------------------------------------------------ one frame in the level

  void LevelThink(double t, float dt, BotInput& hands) {
    GameControll* gc = Session();
    PlayerController* pc = Controller();
    if (!gc || !pc) return;
    if (mode == Mode::Ended) return EndedThink(t, hands);
    if (Active(gc->gameWinPanel)) {
      hands.LetGo();
      ++owner->escapes;
      Report("escaped");
      return End(t);
    }
    if (Active(gc->gameOverPanel)) {
      hands.LetGo();
      ++owner->gameOvers;
      lives = 0;
      Report("caught");
      return End(t);
    }
    if (Active(gc->pausePanel)) {
      hands.LetGo();
      if (saving) {
        if (t >= nextClick) {
          hands.Click(kSaveButton);
          nextClick = t + 1.0;
          wantContinue = true;
        }
      } else if (t >= nextClick) {
        hands.Press("Pause");
        nextClick = t + 0.5;
      }
      return;
    }
    if (ActiveId(engine, kControlsCloseButton) && t >= nextClick) {
      hands.Click(kControlsCloseButton);
      nextClick = t + 1.0;
    }
    if (int now = gc->LivesLeft(); now < lives) {
      lives = now;
      ++owner->deaths;
      // Where and doing what it was caught, and what it knew of the enemy.
      Value extra = Value::MakeObject();
      extra.Set("at", Position());
      extra.Set("doing", ModeName(modeBeforeCatch));
      const EnemyNews& known = senses.news();
      if (known.known) extra.Set("enemyLastKnownAt", known.position);
      extra.Set("lastContactAgo", Value(std::round((t - known.lastContact) * 10) / 10));
      Report("life", extra);
      mode = Mode::Route;
      lurking = false;
      hiddenSince = -1;
      goalStep = -1;
      nav.ClearGoal();
      watch.Restart(-1);
    }
    if (pc->locked) {
      hands.LetGo();
      return;
    }
    modeBeforeCatch = Hidden() ? Mode::Hidden : mode;
    senses.Observe(engine, t, Camera(),
                   gc->dangerAmbient.Get() ? &gc->dangerAmbient.Get()->gameObject() : nullptr);
    const EnemyNews& news = senses.news();
    watcher.Observe(t, news);
    if (news.spotsPlayer) lastSpotted = t;

    AdvanceSteps(t);
    WatchProgress(t, dt);
    if (mode == Mode::Ended) return;

    if (Hidden()) return HiddenThink(t, hands);
    if (mode == Mode::Hidden) {  // out again
      mode = Mode::Route;
      goalStep = -1;
    }
    if (Threatened(t) && mode != Mode::Flee && !NearTheWayOut()) {
      mode = Mode::Flee;
      fleeTarget = -2;
      fleeChosenAt = -1;
    }
    if (mode == Mode::Flee) return FleeThink(t, hands);
    if (saveThisGame && !saving && step >= std::min<size_t>(kSaveAfterSteps, route.size() / 2)) {
      saving = true;
      hands.LetGo();
      hands.Press("Pause");
      nextClick = t + 0.3;
      return;
    }
    if (mode == Mode::OpenDoor) return OpenDoorThink(t, hands);
    RouteThink(t, hands);
  }

  void End(double t) {
    mode = Mode::Ended;
    endedAt = t;
    nav.ClearGoal();
    if (!options.loop) finished = true;
  }

  void EndedThink(double t, BotInput& hands) {
    hands.LetGo();
    if (!options.loop || t < endedAt + 1.5 || t < nextClick) return;
    GameControll* gc = Session();
    nextClick = t + 1.0;
    if (gc && Active(gc->gameWinPanel))
      hands.Click(kWinMenuButton);
    else if (gc && Active(gc->gameOverPanel))
      hands.Click(kGameOverMenuButton);
    else if (gc && Active(gc->pausePanel))
      hands.Click(kPauseMenuButton);
    else
      hands.Press("Pause");  // stuck: to the pause panel, then its menu button
  }

  void AdvanceSteps(double t) {
    // A continued game's save is read after the level starts, and what it
    // restores shows over the first frames: in the level's first seconds,
    // on from the last step whose effect shows.
    if (size_t first = LevelTime() < kSaveSettles ? FirstUndoneStep() : 0; first > step) {
      step = first;
      goalStep = -1;
      failedStands.clear();
      watch.GoalReached();
    }
    while (step < route.size() && StepDone(step)) {
      // A door of the route just opened: its leaf swings towards the bot;
      // wait for it to stop before walking on (past it on the wrong side,
      // the bot would be shut in behind it).
      if (route[step].verb == StepVerb::Open) holdStillUntil = t + kLeafSwing;
      Value extra = Value::MakeObject();
      extra.Set("step", route[step].text);
      Report("step", extra);
      ++step;
      goalStep = -1;
      failedStands.clear();
      watch.GoalReached();
    }
    if (step >= route.size()) step = route.size() - 1;
    // A use whose item is not in the hand (dropped at a catch): fetch it again.
    if (int need = NeededItem(step); need != 0 && HeldItem() != need)
      if (auto take = TakeStepOf(need, step); take && Target(*take)) {
        step = *take;
        goalStep = -1;
      }
  }

  Vec3 Position() const {
    GameObject* p = Player();
    return p ? p->transform().position() : Vec3{};
  }
  Vec3 Feet() const {
    Vec3 m;
    const Vec3 p = Position() - Vec3{0, Navigator::kFeetBelow, 0};
    return platform::NavMesh::SamplePosition(engine, p, 2.0f, m) ? m : p;
  }

  // The route goal's approach, found again when the target moved (a
  // dropped key) or after failed presses.
  bool EnsureGoal(double t) {
    GameObject* target = Target(step);
    if (!target) return false;
    const bool moved = FlatDistance(target->transform().position(), goalTargetAt) > 0.3f;
    if (goalStep == static_cast<int>(step) && goal.ok && !moved) return true;
    if (goalStep == static_cast<int>(step) && !goal.ok && t < lastGoalCheck + 1.0) return false;
    lastGoalCheck = t;
    goalStep = static_cast<int>(step);
    goalTargetAt = target->transform().position();
    goalPresses = 0;
    GameObject* cam = Camera();
    if (cam) {
      const float h = cam->transform().position().y - Feet().y;
      if (h > 0.8f && h < 2.2f && !Controller()->crouch) eyeHeight = h;
    }
    if (route[step].verb == StepVerb::Exit) {
      Vec3 m;
      goal = Approach{};
      if (platform::NavMesh::SamplePosition(engine, target->transform().position(), 3.0f, m)) {
        goal.ok = true;
        goal.stand = m;
        goal.aim = target->ref();
      }
    } else {
      std::vector<GameObject*> aims = AimObjectsOf(*target);
      if (route[step].verb == StepVerb::Solve && !aims.empty()) {
        // Any block will do to stand by; the blocks are aimed at one by one.
        Approach a = FindApproach(*target, aims, Feet());
        goal = a;
      } else {
        goal = FindApproach(*target, aims, Feet());
      }
    }
    if (goal.ok) nav.SetGoal(goal.stand, kStandReached);
    return goal.ok;
  }

  void WatchProgress(double t, float dt) {
    float len = -1;
    if (t >= watchAt) {
      watchAt = t + 0.5;
      if (goalStep == static_cast<int>(step) && goal.ok) len = PathLength(engine, Feet(), goal.stand, 1.0f);
    }
    if (!watch.Observe(dt, Hidden(), len)) {
      ++owner->stuck;
      Value extra = Value::MakeObject();
      extra.Set("goal", route[step].text);
      extra.Set("position", Position());
      Report("stuck", extra);
      End(t);
    }
  }

  bool NearTheWayOut() const {
    return route[step].verb == StepVerb::Exit && goal.ok && FlatDistance(Position(), goal.stand) < 4.0f;
  }

  bool Threatened(double t) const {
    const EnemyNews& news = senses.news();
    if (news.spotsPlayer) return true;
    const float d = news.known ? platform::Distance(news.position, Position()) : 1e9f;
    if (news.seenNow && d < kThreatSight) return true;
    // Where its eyes could reach now: out of there before it looks.
    if (watcher.Watches(engine, t, Position(), 0)) return true;
    if (news.heardNow && d < Senses::kCloseHearing && std::fabs(news.position.y - Feet().y) < 1.5f)
      return true;
    return false;
  }

  // Looks at `point`; true when the view is on it.
  bool LookAt(Vec3 point, float dt, BotInput& hands) {
    GameObject* cam = Camera();
    PlayerController* pc = Controller();
    if (!cam || !pc) return false;
    Look look = LookTowards(cam->transform().forward(), point - cam->transform().position(),
                            2 * pc->mouseSensetivity, dt, kMaxLookAxis);
    hands.Axis("Mouse X", look.mouseX);
    hands.Axis("Mouse Y", pc->invertLook ? -look.mouseY : look.mouseY);
    return look.mouseX == 0 && look.mouseY == 0;
  }

  // Walks on; false once arrived (the stick then rests).
  bool Walk(double t, float dt, BotInput& hands, float pace = 1.0f) {
    GameObject* p = Player();
    PlayerController* pc = Controller();
    nav.SetLeaves(OpenLeaves());
    Navigator::Drive drive = nav.Steer(engine, t, Position(), p->transform().forward());
    if (drive.arrived) {
      hands.Axis("Vertical", 0);
      hands.Axis("Horizontal", 0);
      return false;
    }
    hands.Axis("Vertical", drive.forward * pace);
    hands.Axis("Horizontal", drive.strafe * pace);
    const float perFrame = 2 * pc->mouseSensetivity * dt;
    float x = perFrame > 0 ? platform::Clamp(drive.turnYaw / perFrame, -kMaxLookAxis, kMaxLookAxis) : 0;
    if (std::fabs(drive.turnYaw) < 0.5f) x = 0;
    hands.Axis("Mouse X", x);
    // The view levels out while walking.
    GameObject* cam = Camera();
    const float pitch =
        cam ? platform::Asin(platform::Clamp(cam->transform().forward().y, -1, 1)) * platform::kRadToDeg : 0;
    float y = perFrame > 0 ? platform::Clamp(-pitch / perFrame, -kMaxLookAxis, kMaxLookAxis) : 0;
    if (std::fabs(pitch) < 1.0f) y = 0;
    hands.Axis("Mouse Y", pc->invertLook ? -y : y);
    MaybeOpenDoorAhead(t);
    return true;
  }

  // A closed, free door close ahead on the path: stop and open it.
  void MaybeOpenDoorAhead(double t) {
    const Vec3 pos = Position();
    const std::vector<Vec3> ahead = nav.ahead();
    for (size_t i = 0; i < doors.size(); ++i) {
      GameObject* d = doors[i].door.Get();
      auto* door = d ? d->GetComponent<Door>() : nullptr;
      if (!doors[i].walkThrough || !door || door->state != 0 || door->locked || door->locksCount > 0)
        continue;
      const Vec3 c = DoorCentre(doors[i]);
      if (FlatDistance(pos, c) > kDoorAhead || std::fabs(pos.y - c.y) > 1.6f) continue;
      // Only once the probe reaches the door from here (from a stair's
      // height it may not yet).
      if (!WithinReach(doors[i])) continue;
      std::vector<Vec3> flatAhead;
      for (const Vec3& v : ahead) flatAhead.push_back(Flat(v));
      if (DistanceToPath(Flat(c), Flat(pos), flatAhead) > 1.0f) continue;
      // Not the route's own door: that one is the route's to open.
      GameObject* target = Target(step);
      if (target == d && (route[step].verb == StepVerb::Open || route[step].verb == StepVerb::Use)) continue;
      mode = Mode::OpenDoor;
      doorTask = i;
      doorTaskUntil = t + 4.0;
      return;
    }
  }

  // Whether a path runs through a doorway whose door is locked or held by a
  // lock (the mesh runs through every doorway).
  bool ThroughLockedDoor(Vec3 from, const std::vector<Vec3>& corners) const {
    for (const DoorInfo& d : doors) {
      const GameObject* o = d.door.Get();
      const auto* door = o ? o->GetComponent<Door>() : nullptr;
      if (!d.walkThrough || !door || (!door->locked && door->locksCount <= 0)) continue;
      if (PassesDoorway(d, from, corners)) return true;
    }
    return false;
  }

  // Whether the path from `from` through `corners` goes through the doorway
  // of `d` (level with the path's corners: the door's middle is at a
  // person's height).
  bool PassesDoorway(const DoorInfo& d, Vec3 from, const std::vector<Vec3>& corners) const {
    const Vec3 c = DoorCentre(d);
    Vec3 a = from;
    for (const Vec3& b : corners) {
      if (std::fabs(b.y - (c.y - 1.0f)) < 1.2f && DistanceToPath(Flat(c), Flat(a), {Flat(b)}) < 0.6f)
        return true;
      a = b;
    }
    return false;
  }

  // How many closed doors one walks through a path passes (each one a stop
  // to open it).
  int ClosedDoorsOn(Vec3 from, const std::vector<Vec3>& corners) const {
    int n = 0;
    for (const DoorInfo& d : doors) {
      const GameObject* o = d.door.Get();
      const auto* door = o ? o->GetComponent<Door>() : nullptr;
      if (d.walkThrough && door && door->state == 0 && PassesDoorway(d, from, corners)) ++n;
    }
    return n;
  }

  // The leaves of the open doors one walks through, hinge to free edge:
  // the sides turn with the leaf about the hinge (their parent).
  std::vector<Navigator::Leaf> OpenLeaves() const {
    std::vector<Navigator::Leaf> out;
    for (const DoorInfo& d : doors) {
      const GameObject* o = d.door.Get();
      const auto* door = o ? o->GetComponent<Door>() : nullptr;
      if (!d.walkThrough || !door || door->state == 0 || d.sides.empty()) continue;
      const GameObject* side = d.sides.front().Get();
      const platform::Transform* hinge = side ? side->transform().parent() : nullptr;
      if (!hinge) continue;
      const Vec3 h = hinge->position();
      const Vec3 c = DoorCentre(d);
      out.push_back({h, h + (c - h) * 2.0f});
    }
    return out;
  }

  // Whether the probe reaches a side of the door from where the camera is.
  bool WithinReach(const DoorInfo& d) const {
    GameObject* cam = Camera();
    Interact* probe = Probe();
    if (!cam || !probe) return false;
    for (const ObjectRef& s : d.sides)
      if (const GameObject* o = s.Get();
          o && platform::Distance(o->transform().position(), cam->transform().position()) <
                   probe->rayDistance - 0.2f)
        return true;
    return false;
  }

  Vec3 DoorCentre(const DoorInfo& d) const {
    Vec3 sum{};
    int n = 0;
    for (const ObjectRef& s : d.sides)
      if (const GameObject* o = s.Get()) {
        sum = sum + o->transform().position();
        ++n;
      }
    return n ? sum * (1.0f / n) : Vec3{};
  }

  void OpenDoorThink(double t, BotInput& hands) {
    hands.Axis("Vertical", 0);
    hands.Axis("Horizontal", 0);
    const DoorInfo& info = doors[doorTask];
    GameObject* d = info.door.Get();
    auto* door = d ? d->GetComponent<Door>() : nullptr;
    // A door swings open towards whoever opens it: first step back out of
    // the leaf's way.
    if (door && door->state == 0 && t <= doorTaskUntil) {
      const Vec3 away = Flat(Position() - DoorCentre(info));
      if (away.Length() < kDoorClearance) {
        const float e =
            WrapDegrees(YawOf(away) - YawOf(Flat(Player()->transform().forward()))) * platform::kDegToRad;
        hands.Axis("Vertical", platform::Cos(e));
        hands.Axis("Horizontal", platform::Sin(e));
      }
    }
    if (!door || door->state != 0 || t > doorTaskUntil) {
      // Open (or given up): wait for the leaf to swing, then walk on.
      if (!door || t > doorTaskUntil || t >= nextPress + 0.8) {
        hands.Axis("Mouse X", 0);
        hands.Axis("Mouse Y", 0);
        mode = Mode::Route;
        nav.Replan();
      }
      return;
    }
    // The side facing the player.
    const Vec3 pos = Position();
    GameObject* side = nullptr;
    for (const ObjectRef& s : info.sides)
      if (GameObject* o = s.Get(); o && (!side || platform::Distance(o->transform().position(), pos) <
                                                      platform::Distance(side->transform().position(), pos)))
        side = o;
    if (!side) return;
    const bool onIt = LookAt(side->transform().position(), engine.time().unscaledDeltaTime, hands);
    GameObject* hit = ProbeHit();
    if ((onIt || hit) && IsOrUnder(hit, *d) && t >= nextPress) {
      hands.Press("Interact");
      nextPress = t + kPressGap;
    }
  }

  void RouteThink(double t, BotInput& hands) {
    const float dt = engine.time().unscaledDeltaTime;
    if (t < holdStillUntil) {
      hands.LetGo();
      return;
    }
    if (!EnsureGoal(t)) {
      hands.LetGo();
      return;
    }
    if (FlatDistance(Position(), goal.stand) > kStandReached + 0.15f ||
        std::fabs(Feet().y - goal.stand.y) > 0.6f) {
      nav.SetGoal(goal.stand, kStandReached);
      // The enemy was heard or seen lately by the way ahead, or its eyes
      // reach the next metres: wait for it to move on (hidden in a place
      // near, or a while where it stands), rather than walk into it.
      if (EnemyByTheWay(t) || WayWatched(t)) {
        if (waitingSince < 0) waitingSince = t;
        // Waiting is better done hidden, in a place near and out of its view.
        if (t - waitingSince > 1.0 && LurkNearby(t)) return;
        if (t - waitingSince < kLongestWait) {
          hands.LetGo();
          return;
        }
      } else {
        waitingSince = -1;
      }
      // The stick full over: the less time in the open, the less time in
      // its view (the enemy hears a moving player at any pace).
      Walk(t, dt, hands);
      return;
    }
    hands.Axis("Vertical", 0);
    hands.Axis("Horizontal", 0);
    GameObject* target = Target(step);
    if (route[step].verb == StepVerb::Exit) {
      // Into the trigger: step on towards its middle.
      nav.SetGoal(target->transform().position(), 0.2f);
      Walk(t, dt, hands);
      return;
    }
    GameObject* aim = goal.aim.Get();
    if (route[step].verb == StepVerb::Solve) aim = NextBlock(*target);
    if (!aim) {
      hands.LetGo();
      return;
    }
    const bool onIt = LookAt(aim->transform().position(), dt, hands);
    GameObject* hit = ProbeHit();
    const bool rightThing = route[step].verb == StepVerb::Solve ? hit == aim : IsOrUnder(hit, *target);
    if (onIt && rightThing && t >= nextPress) {
      hands.Press("Interact");
      nextPress = t + (route[step].verb == StepVerb::Solve ? 0.25 : kPressGap);
      if (++goalPresses > 8) FailStand();  // pressed in vain
    } else if (onIt && !rightThing && t >= nextPress + 1.5) {
      // On target, yet the probe finds something else.
      nextPress = t;
      FailStand();
    }
  }

  // Whether the enemy, heard or seen in the last seconds, was close to the
  // way still ahead.
  bool EnemyByTheWay(double t) const {
    const EnemyNews& news = senses.news();
    if (!news.known || t - std::max(news.lastHeard, news.lastContact) > kEnemyNewsFresh) return false;
    const Vec3 pos = Position();
    std::vector<Vec3> ahead = nav.ahead();
    if (ahead.empty()) return false;
    Vec3 a = pos;
    float walked = 0;
    for (const Vec3& b : ahead) {
      if (std::fabs(b.y - news.position.y) < 1.5f &&
          DistanceToPath(Flat(news.position), Flat(a), {Flat(b)}) < kKeepAway)
        return true;
      walked += platform::Distance(a, b);
      if (walked > 12) break;  // far ahead it may well have gone by then
      a = b;
    }
    return false;
  }

  // Whether the enemy's eyes could reach the way ahead, the next metres,
  // by the time the bot walks them.
  bool WayWatched(double t) {
    if (!watcher.fresh(t)) return false;
    return AnyPointAlong(Feet(), nav.ahead(), kSampleStep, kWatchedAhead, [&](Vec3 p, float walked) {
      return watcher.Watches(engine, t, p + Vec3{0, Navigator::kFeetBelow + 0.15f, 0}, walked / kWatchedPace);
    });
  }

  // Whether `bad(point, metres walked to it)` holds at a point of the path
  // from `from` through `corners`: every kSampleStep metres of each leg from
  // `first` metres into it, over the first `metres` of the path.
  template <typename Bad>
  static bool AnyPointAlong(Vec3 from, const std::vector<Vec3>& corners, float first, float metres,
                            const Bad& bad) {
    Vec3 a = from;
    float walked = 0;
    for (const Vec3& b : corners) {
      const float seg = platform::Distance(a, b);
      for (float u = first; u <= seg + 0.01f; u += kSampleStep) {
        const float k = std::min(u, seg);
        const Vec3 p = seg > 1e-3f ? a + (b - a) * (k / seg) : a;
        if (walked + k > metres) return false;
        if (bad(p, walked + k)) return true;
      }
      walked += seg;
      a = b;
    }
    return false;
  }

  // Whether the first kClearAhead metres of the way from `from` to `to`
  // keep out of the enemy's eyes and clear of where it was heard.
  bool WayClear(double t, Vec3 from, Vec3 to) {
    if (!watcher.fresh(t)) return true;
    std::vector<Vec3> corners;
    if (!platform::NavMesh::CalculatePath(engine, from, to, corners)) return true;
    const Vec3 enemy = watcher.position();
    return !AnyPointAlong(from, corners, 0, kClearAhead, [&](Vec3 p, float walked) {
      return (std::fabs(p.y - enemy.y) < 2.0f && FlatDistance(p, enemy) < kKeepAway) ||
             watcher.Watches(engine, t, p + Vec3{0, Navigator::kFeetBelow + 0.15f, 0}, walked / kRunPace);
    });
  }

  // Whether the hide place can be gone to now: not shunned, and with a
  // stand found (once, from `from`) from which the probe reaches it.
  bool Usable(HideSpotInfo& h, double t, Vec3 from) {
    if (h.shunnedUntil > t) return false;
    if (h.approach.ok) return true;
    GameObject* place = h.place.Get();
    GameObject* front = h.front.Get();
    if (!place || !front) return false;
    h.approach = FindApproach(*place, {front}, from);
    if (!h.approach.ok) h.shunnedUntil = t + 10;
    return h.approach.ok;
  }

  // Goes to hide, to wait there, in a place close by whose way the enemy
  // does not watch; false when there is none.
  bool LurkNearby(double t) {
    const Vec3 from = Feet();
    int best = -1;
    float bestLen = kLurkReach;
    for (size_t i = 0; i < hideSpots.size(); ++i) {
      HideSpotInfo& h = hideSpots[i];
      if (!Usable(h, t, from)) continue;
      const float len = PathLength(engine, from, h.approach.stand);
      if (len < 0 || len > bestLen) continue;
      if (watcher.Watches(engine, t, h.approach.stand + Vec3{0, Navigator::kFeetBelow + 0.15f, 0},
                          len / kRunPace))
        continue;
      std::vector<Vec3> corners;
      if (!platform::NavMesh::CalculatePath(engine, from, h.approach.stand, corners)) continue;
      if (ThroughLockedDoor(from, corners)) continue;
      const EnemyNews& news = senses.news();
      if (news.known && DistanceToPath(news.position, from, corners) < kFleeClearance + 1.0f) continue;
      best = static_cast<int>(i);
      bestLen = len;
    }
    if (best < 0) return false;
    mode = Mode::Flee;
    lurking = true;
    fleeTarget = best;
    fleeChosenAt = t;
    nav.SetGoal(hideSpots[static_cast<size_t>(best)].approach.stand, kStandReached);
    return true;
  }

  // The stand did not work: another one, never this one again for this step.
  void FailStand() {
    failedStands.push_back(goal.stand);
    goalStep = -1;
    if (failedStands.size() > 12) failedStands.erase(failedStands.begin());
  }

  // The block to slide next on the way to the solved board.
  GameObject* NextBlock(GameObject& boardObject) {
    auto* board = boardObject.GetComponent<Puzzle>();
    if (!board) return nullptr;
    std::vector<int> cells;
    int gap = -1;
    for (size_t k = 0; k < board->blocks.size(); ++k) {
      PuzzleBlock* b = board->blocks[k].Get();
      if (!b) return nullptr;
      cells.push_back(b->ID);
      if (b == board->emptyPuzzle.Get()) gap = static_cast<int>(k);
    }
    auto moves = SolveSlidingBoard(cells, gap);
    if (!moves || moves->empty()) return nullptr;
    return &board->blocks[static_cast<size_t>(moves->front())].Get()->gameObject();
  }

  // ------------------------------------------------------------ fleeing and hiding

  // Scores the places to run to: away from the enemy, by a path that keeps
  // clear of it; a hide place is better than a bare room.
  void ChooseFleeTarget(double t) {
    const EnemyNews& news = senses.news();
    const Vec3 from = Feet();
    float bestScore = -1e9f;
    int best = fleeTarget;
    auto consider = [&](int id, Vec3 stand, bool hide) {
      std::vector<Vec3> corners;
      if (!platform::NavMesh::CalculatePath(engine, from, stand, corners) || corners.empty()) return;
      if (FlatDistance(corners.back(), stand) > 0.6f) return;
      if (ThroughLockedDoor(from, corners)) return;
      const float len = CornersLength(from, corners);
      if (len > 45) return;
      float score = -0.15f * len + (hide ? 3.0f : 0.0f) - kClosedDoorCost * ClosedDoorsOn(from, corners);
      if (news.known) {
        // A way that passes close to the enemy is the last resort (out of a
        // dead end past it), never a choice among others.
        const float clear = DistanceToPath(news.position, from, corners);
        if (clear < kFleeClearance) score -= 20.0f * (kFleeClearance - clear);
        score += std::min(platform::Distance(news.position, stand), 14.0f) + 0.5f * std::min(clear, 6.0f);
        if (EnemyWatch::CouldSee(engine, news.position, false, {},
                                 stand + Vec3{0, Navigator::kFeetBelow + 0.15f, 0}))
          score -= 6.0f;
      }
      if (score > bestScore) {
        bestScore = score;
        best = id;
      }
    };
    for (size_t i = 0; i < hideSpots.size(); ++i) {
      HideSpotInfo& h = hideSpots[i];
      if (!Usable(h, t, from)) continue;
      consider(static_cast<int>(i), h.approach.stand, true);
    }
    // A room is a refuge only when no hide place is clear of the enemy: a
    // room with one door, fled into with the enemy behind, is a trap.
    if (bestScore < -10.0f)
      for (size_t i = 0; i < refuges.size(); ++i) consider(-1 - static_cast<int>(i), refuges[i], false);
    fleeTarget = best;
    fleeChosenAt = t;
    if (fleeTarget >= 0)
      nav.SetGoal(hideSpots[static_cast<size_t>(fleeTarget)].approach.stand, kStandReached);
    else if (fleeTarget != -2 && -1 - fleeTarget < static_cast<int>(refuges.size()))
      nav.SetGoal(refuges[static_cast<size_t>(-1 - fleeTarget)], 0.6f);
  }

  void FleeThink(double t, BotInput& hands) {
    const float dt = engine.time().unscaledDeltaTime;
    const EnemyNews& news = senses.news();
    if (lurking && Threatened(t)) lurking = false;
    if (!lurking && t - news.lastContact > kQuietToResume) {
      mode = Mode::Route;
      goalStep = -1;
      return RouteThink(t, hands);
    }
    if (!lurking &&
        (fleeTarget == -2 || t - fleeChosenAt > 2.0 || (news.spotsPlayer && t - fleeChosenAt > 0.75)))
      ChooseFleeTarget(t);
    if (fleeTarget == -2) {
      hands.LetGo();
      return;
    }
    if (Walk(t, dt, hands)) return;
    if (fleeTarget < 0) return;  // at a room away from it: wait and listen
    HideSpotInfo& h = hideSpots[static_cast<size_t>(fleeTarget)];
    // Only where the enemy does not see the player go in.
    if (t - lastSpotted < kUnseenToHide) {
      if (news.spotsPlayer) {
        h.shunnedUntil = t + 8;
        fleeTarget = -2;
      }
      return;
    }
    GameObject* front = h.front.Get();
    GameObject* place = h.place.Get();
    if (!front || !place) return;
    const bool onIt = LookAt(front->transform().position(), dt, hands);
    if (onIt && IsOrUnder(ProbeHit(), *place) && t >= nextPress) {
      hands.Press("Interact");
      nextPress = t + kPressGap;
    }
  }

  void HiddenThink(double t, BotInput& hands) {
    if (mode != Mode::Hidden) {
      mode = Mode::Hidden;
      lurking = false;
      hiddenSince = t;
      nav.ClearGoal();
    }
    hands.LetGo();
    const EnemyNews& news = senses.news();
    // Out once nothing has been heard of it for a while, or once its walk
    // to the bot is long and its eyes do not reach the bot now or soon.
    bool quiet = t - news.lastContact >= kQuietToUnhide && t - news.lastHeard >= kQuietToUnhide - 2 &&
                 t - hiddenSince >= 3.0;
    bool close = news.seenNow;
    if (watcher.fresh(t)) {
      const Vec3 me = Position();
      const float walk = PathLength(engine, watcher.position(), Feet(), 1.0f);
      const bool far = walk < 0 || walk > kSafeWalk;
      close = close || !far;
      quiet = t - hiddenSince >= 3.0 && far && !news.seenNow && !watcher.Watches(engine, t, me, 2.0f);
    }
    // And only when the first metres of the way on are out of its reach.
    if (quiet && goalStep == static_cast<int>(step) && goal.ok && !WayClear(t, Feet(), goal.stand))
      quiet = false;
    const bool longEnough =
        (t - hiddenSince >= kLongestHide && !close) || t - hiddenSince >= kLongestHideNear;
    if ((quiet || longEnough) && t >= nextPress) {
      hands.Press("Unhide");
      nextPress = t + 1.0;
    }
  }

  // ------------------------------------------------------------ the menu

  void MenuThink(double t, BotInput& hands) {
    hands.LetGo();
    if (t < sceneSince + 0.5 || t < nextClick) return;
    GameObject* cont = engine.FindById(kContinueButton);
    auto* button = cont ? cont->GetComponent<platform::Button>() : nullptr;
    if (wantContinue && button && button->interactable && cont->activeInHierarchy()) {
      hands.Click(kContinueButton);
    } else {
      wantContinue = false;
      hands.Click(kNewGameButton);
    }
    nextClick = t + 3.0;
  }
};

// ------------------------------------------------------------------ the autopilot

Autopilot::Autopilot(platform::Engine& engine, AutopilotOptions options)
    : s_(std::make_unique<State>(engine, options)) {
  s_->owner = &totals_;
}

Autopilot::~Autopilot() = default;

bool Autopilot::finished() const { return s_->finished; }

std::vector<Value> Autopilot::TakeReports() { return std::exchange(s_->reports, {}); }

void Autopilot::Think(double t, float dt, BotInput& hands) {
  State& s = *s_;
  if (s.finished) return;
  platform::Engine& engine = s.engine;
  if (engine.app().suspended()) {
    // An ad covers the game: close it as a player would.
    if (t >= s.nextCancel) {
      hands.Press("Cancel");
      s.nextCancel = t + 0.5;
    }
    return;
  }
  const std::string& scene = engine.scenes().activeSceneName();
  if (scene != s.scene) {
    s.scene = scene;
    s.sceneSince = t;
    s.inLevel = false;
    hands.LetGo();
  }
  if (engine.FindById(kNewGameButton)) return s.MenuThink(t, hands);
  const platform::Value* route = engine.scenes().settings().Find("route");
  if (!route || !s.Controller()) return;
  if (!s.inLevel && !s.StartLevel(t)) return;
  s.LevelThink(t, dt, hands);
}

}  // namespace creak::bot
