/*
 * Sets up an engine from the options and runs the game without a window, frame by frame on a
 * counted clock. RunHeadless reads the script, opens the recording and subscribes to the engine's
 * reports before SetupEngine, then loads the scene. In each frame due input, clicks and calls come
 * first, then the game step or, under an ad, SuspendedFrame, and after that the dumps and
 * screenshots, which see the finished frame. Results are JSON lines on `out`; failures that end
 * the run go to `err` with status 2. Play shares the setup, recording and suspended-frame helpers,
 * and the mesh baking shares the setup.
 */
#include "app/runner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/autopilot_driver.h"
#include "game/game_types.h"
#include "platform/ads/ad_services.h"
#include "platform/app/assets.h"
#include "platform/app/process_memory.h"
#include "platform/core/message_text.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/platform.h"
#include "platform/render/renderer.h"
#include "platform/storage/storage.h"

namespace creak {

using platform::Engine;
using platform::Status;
using platform::Value;

// Six decimals with trailing zeros cut, but one digit kept after the point: 1.5 gives "1.5", 2
// gives "2.0" and 1/60 gives "0.016667".
std::string FormatTime(double t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", t);
  std::string s = buf;
  while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  return s;
}

bool SetupEngine(Engine& engine, const RunOptions& options, bool headless, bool drawing, std::string& error,
                 int width, int height) {
  engine.random().Seed(options.seed);
  Status s = engine.storage().Init(options.dataDir);
  if (!s.ok()) {
    error = s.message();
    return false;
  }
  s = engine.prefs().Open(engine.storage().persistentDataPath());
  if (!s.ok()) {
    error = s.message();
    return false;
  }
  engine.app().SetOffline(options.offline);
  engine.app().SetHeadless(headless);
  platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
  RegisterGameTypes(platform::TypeRegistry::Global());
  platform::PlatformOptions po;
  po.headless = headless;
  po.drawing = drawing;
  po.servicesFile = options.servicesFile;
  po.safeAreaInsets = options.safeAreaInsets;
  po.adsCloseAtOnce = options.autopilot;
  po.width = width;
  po.height = height;
  platform::InstallPlatform(engine, po);
  if (auto* ads = engine.Get<platform::AdServices>(); ads && !ads->configStatus().ok()) {
    error = ads->configStatus().message();
    return false;
  }
  // A missing scene index is logged by the scene manager; scenes given by
  // path still load, and a name it would have held is refused as unknown.
  (void)engine.scenes().RegisterAssetScenes();
  return true;
}

// Replaces an existing file. Returns null, with the reason on `err`, when it cannot be opened;
// callers then stop with status 2. The first line starts with `#`, so the script parser skips it:
// the dt in it is for the reader, who has to pass the same --dt to replay.
std::unique_ptr<std::ofstream> OpenRecording(const RunOptions& options, std::ostream& err) {
  auto record = std::make_unique<std::ofstream>(options.recordFile);
  if (!*record) {
    err << "creak: cannot write " << options.recordFile << "\n";
    return nullptr;
  }
  *record << "# creak input recording, dt " << options.dt << "\n";
  return record;
}

void RecordFrame(std::ostream& record, double t, const std::vector<platform::InputEvent>& events) {
  for (const auto& e : events) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6f ", t);
    record << buf << FormatInputEvent(e) << "\n";
  }
}

void SuspendedFrame(Engine& engine, float dt) {
  // The frame number stands still while suspended; input still arrives.
  engine.input().BeginFrame(engine.time().frameCount);
  // The state is read again after the input, which may have ended the suspension; then there is
  // nothing to tick.
  if (engine.app().suspended()) engine.app().suspendedTick(dt);
}

std::string DefaultStartScene(const Engine& engine) {
  // The first registered name wins, in this order; with none registered the result is empty.
  for (const char* name : {"Start", "Main", "Greybox"})
    if (engine.scenes().IsRegistered(name)) return name;
  return "";
}

namespace {

// DumpObject asks for this by the name Transform instead of searching the components. The keys set
// here are the field names a path may end in, as in `dump ID.Transform.position`; the rotations
// are Euler angles.
Value DumpTransform(const platform::Transform& t) {
  Value v = Value::MakeObject();
  v.Set("position", t.position());
  v.Set("rotation", t.eulerAngles());
  v.Set("localPosition", t.localPosition());
  v.Set("localRotation", t.localEulerAngles());
  v.Set("localScale", t.localScale());
  return v;
}

}  // namespace

namespace {

// Splits ID[.COMPONENT[.FIELD]] at its first two dots.
void SplitDumpPath(const std::string& path, std::string& id, std::string& comp, std::string& field) {
  // "door.Door.open.x" gives id "door", component "Door" and field "open.x": further dots stay in
  // the field. An id that holds a dot cannot be addressed, since it is cut at its first one.
  id = path;
  comp.clear();
  field.clear();
  if (auto dot = id.find('.'); dot != std::string::npos) {
    comp = id.substr(dot + 1);
    id = id.substr(0, dot);
    if (auto dot2 = comp.find('.'); dot2 != std::string::npos) {
      field = comp.substr(dot2 + 1);
      comp = comp.substr(0, dot2);
    }
  }
}

// How far the path goes decides the result: no component gives a summary of the object, a
// component gives all its dumped fields, a field gives that one value. `id` serves the messages
// alone, and `out` stays untouched on failure.
bool DumpObject(platform::GameObject& obj, const std::string& id, const std::string& comp,
                const std::string& field, Value& out, std::string& error) {
  if (comp.empty()) {
    out = Value::MakeObject();
    out.Set("name", obj.name());
    out.Set("tag", obj.tag());
    out.Set("layer", obj.layer());
    out.Set("active", obj.activeInHierarchy());
    Value comps = Value::MakeArray();
    for (const auto& c : obj.components()) comps.Push(c->typeName());
    out.Set("components", comps);
    return true;
  }
  Value whole;
  if (comp == "Transform") {
    whole = DumpTransform(obj.transform());
  } else {
    platform::Component* c = obj.GetComponentByTypeName(comp);
    if (!c) {
      error =
          "object " + platform::QuoteForMessage(id) + " has no component " + platform::QuoteForMessage(comp);
      return false;
    }
    whole = c->typeInfo()->Dump(*c);
  }
  if (field.empty()) {
    out = whole;
    return true;
  }
  const Value* f = whole.Find(field);
  if (!f) {
    error = comp + " has no field " + platform::QuoteForMessage(field);
    return false;
  }
  out = *f;
  return true;
}

}  // namespace

bool DumpPath(Engine& engine, const std::string& path, Value& out, std::string& error) {
  std::string id, comp, field;
  SplitDumpPath(path, id, comp, field);
  platform::GameObject* obj = engine.FindById(id);
  if (!obj) {
    error = "no object with id " + platform::QuoteForMessage(id);
    return false;
  }
  return DumpObject(*obj, id, comp, field, out, error);
}

// rfind limited to position 0 can only match at the start, so this tests for a prefix.
bool IsDumpOfEveryObject(const std::string& path) { return path.rfind(kEveryObject, 0) == 0; }

bool DumpEveryObject(Engine& engine, const std::string& path, std::vector<std::pair<std::string, Value>>& out,
                     std::string& error) {
  std::string id, comp, field;
  SplitDumpPath(path, id, comp, field);
  out.clear();
  // Checked before the search, so a mistyped type is an error, while a known type that no active
  // object has gives an empty list and success.
  if (comp.empty() || (comp != "Transform" && !platform::TypeRegistry::Global().Find(comp))) {
    error = "dump *.TYPE needs a component type, not " + platform::QuoteForMessage(comp);
    return false;
  }
  for (platform::GameObject* obj : engine.objects()) {
    if (!obj->activeInHierarchy()) continue;
    if (comp != "Transform" && !obj->GetComponentByTypeName(comp)) continue;
    // The id a reference to it dumps as, so the line reads like "dump ID.TYPE".
    const std::string objectId = obj->sceneId().empty() ? obj->name() : obj->sceneId();
    Value v;
    // The first object without the field ends the whole dump; entries gathered before it stay in
    // `out`, which RunHeadless ignores on failure.
    if (!DumpObject(*obj, objectId, comp, field, v, error)) return false;
    // Puts the object's id in the place of the path's own: for "*.Door.open" `id` is "*", so the
    // rest is ".Door.open" and the entry may read "door_3.Door.open".
    out.emplace_back(objectId + path.substr(id.size()), std::move(v));
  }
  return true;
}

Status ExecuteScriptAction(Engine& engine, const ScriptEvent& e) {
  platform::GameObject* obj = engine.FindById(e.target);
  if (!obj) return Status::Error("no object with id " + platform::QuoteForMessage(e.target));
  if (e.verb == ScriptEvent::Verb::Click) {
    // A button is whatever component has a Click method without arguments. The first one found
    // gets the call, and components without type information are passed over.
    for (const auto& c : obj->components())
      if (c->typeInfo() && c->typeInfo()->FindMethod("Click", 0))
        return platform::InvokeMethod(*c, "Click", {});
    return Status::Error("object " + platform::QuoteForMessage(e.target) + " has no button");
  }
  platform::Component* c = obj->GetComponentByTypeName(e.component);
  if (!c)
    return Status::Error("object " + platform::QuoteForMessage(e.target) + " has no component " +
                         platform::QuoteForMessage(e.component));
  return platform::InvokeMethod(*c, e.method, e.args);
}

namespace {

// A `screenshot FILE VIEW_ID` line: the main camera's picture from VIEW_ID.
Status ScreenshotFrom(Engine& engine, const ScriptEvent& e) {
  platform::GameObject* view = engine.FindById(e.view);
  if (!view)
    return Status::Error("no object with id " + platform::QuoteForMessage(e.view) + " to take the view from");
  platform::Renderer* renderer = platform::Renderer::Of(engine);
  if (!renderer) return Status::Error("no renderer to capture " + e.target);
  platform::Transform& t = view->transform();
  return renderer->SaveScreenshotFrom(engine, e.target, t.position(), t.rotation());
}

}  // namespace

// Tells failures from ordinary reports for the count in errorLines. An `error` member is enough,
// whatever it holds; otherwise the text of `log` is searched. The search is by substring and case,
// so "0 errors" counts and "Failed" does not.
bool IsErrorReport(const Value& report) {
  if (!report.IsObject()) return false;
  if (report.Find("error")) return true;
  const Value* log = report.Find("log");
  if (!log || !log->IsString()) return false;
  const std::string& text = log->AsString();
  for (const char* word : {"error", "Error", "failed", "cannot", "refused", "threw"})
    if (text.find(word) != std::string::npos) return true;
  return false;
}

// Drawing has to be settled before SetupEngine, so the script is searched ahead for a screenshot;
// a run without one and without --draw is set up without drawing.
bool HeadlessRunDraws(const RunOptions& options, const std::vector<ScriptEvent>& script) {
  if (options.draw) return true;
  for (const auto& e : script)
    if (e.verb == ScriptEvent::Verb::Screenshot) return true;
  return false;
}

int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<ScriptEvent> script;
  if (!options.inputFile.empty()) {
    std::string text;
    Status s = Status::Ok();
    // The size is asked first so that a file above the limit is not read into memory. If even that
    // fails, as for a missing file, `ec` is set and the error is left to ReadFile.
    std::error_code ec;
    if (auto bytes = std::filesystem::file_size(options.inputFile, ec); !ec && bytes > kMaxInputScriptBytes)
      s = Status::Error(options.inputFile + ": input script of " + std::to_string(bytes) +
                        " bytes; at most " + std::to_string(kMaxInputScriptBytes) + " are read");
    if (s.ok()) s = platform::Storage::ReadFile(options.inputFile, text);
    if (s.ok()) s = ParseInputScript(text, script);
    if (!s.ok()) {
      err << "creak: " << s.message() << "\n";
      return 2;
    }
  }
  const bool drawing = HeadlessRunDraws(options, script);

  // Declared before the engine and the autopilot driver, which is given a plain pointer to it, so
  // it is destroyed after both. Null without --record.
  std::unique_ptr<std::ofstream> record;
  if (!options.recordFile.empty() && !(record = OpenRecording(options, err))) return 2;

  double lineTime = 0;     // outlives the engine: what it reports while it is destroyed still prints
  int64_t errorLines = 0;  // error lines and log lines that tell of a failure, for --soak
  Engine engine;
  engine.SetConsoleLogging(false);
  // Every line of the run comes from this engine's channel; the subscription ends with the engine.
  engine.reports().Subscribe([&](const Value& report) {
    Value line = Value::MakeObject();
    line.Set("t", Value(0));  // placeholder keeps "t" first
    if (report.IsObject())
      for (const auto& [k, v] : report.AsObject()) line.Set(k, v);
    if (IsErrorReport(report)) ++errorLines;
    std::string json = line.ToJson();
    // Replace the placeholder with the formatted time.
    json.replace(json.find("\"t\":0"), 5, "\"t\":" + FormatTime(lineTime));
    out << json << "\n";
  });

  std::string error;
  if (!SetupEngine(engine, options, true, drawing, error, options.screenWidth, options.screenHeight)) {
    err << "creak: " << error << "\n";
    return 2;
  }
  std::string scene = options.scene.empty() ? DefaultStartScene(engine) : options.scene;
  Status loaded = engine.scenes().LoadNow(scene);
  if (!loaded.ok()) {
    err << "creak: " << loaded.message() << "\n";
    return 2;
  }

  auto lineFor = [&](const ScriptEvent& e, double t) {
    if (record) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.6f ", t);
      *record << buf << e.text << "\n";
    }
  };
  auto printError = [&](double t, const std::string& message) {
    ++errorLines;
    Value line = Value::MakeObject();
    line.Set("error", message);
    std::string json = line.ToJson();
    // The object's own opening brace is dropped and the time put in front: {"error":"x"} becomes
    // {"t":1.5,"error":"x"}.
    out << "{\"t\":" << FormatTime(t) << "," << json.substr(1) << "\n";
  };

  auto printLine = [&](double t, const Value& report) {
    if (IsErrorReport(report)) ++errorLines;
    out << "{\"t\":" << FormatTime(t) << "," << report.ToJson().substr(1) << "\n";
  };
  AutopilotDriver autopilot(
      engine, options, [&](const Value& v) { printLine(lineTime, v); }, record.get());
  int soakQuarter = 0;

  // Slack for rounded times: a recording writes frame 1 at 1/60 as 0.016667, slightly above the
  // real time, and without the slack that event would wait for frame 2.
  constexpr double kEps = 1e-4;
  size_t next = 0;
  // A bound behind the time test in the loop, which ends the run first at ordinary steps. With 10
  // seconds at 1/60 the bound is about 608, while the loop runs 601 frames, from t = 0 up to and
  // including t = 10.
  const int64_t maxTicks = static_cast<int64_t>(std::ceil(options.seconds / options.dt)) + 8;
  // The script clock counts the frames run so far (neither a pause nor a
  // shown ad stops it), in double precision so printed times stay round.
  int64_t framesRun = 0;
  for (int64_t tick = 0; tick < maxTicks && !engine.app().quitRequested; ++tick) {
    double t = static_cast<double>(framesRun) * options.dt;
    if (t > options.seconds + kEps) break;
    // Set before the frame, so that reports sent while it runs carry its time.
    lineTime = t;
    // Under a shown ad the game does not step: input still reaches the ad,
    // while clicks and calls, which act on the game, are refused.
    const bool suspended = engine.app().suspended();
    // Input, clicks and calls due by this frame act before it runs.
    std::vector<const ScriptEvent*> post;
    while (next < script.size() && script[next].time <= t + kEps) {
      const ScriptEvent& e = script[next++];
      switch (e.verb) {
        case ScriptEvent::Verb::Input:
          // Not recorded here: RecordFrame writes what the input applied in the frame, and a line
          // from here as well would play it twice on replay.
          engine.input().Queue(e.input);
          break;
        case ScriptEvent::Verb::Click:
        case ScriptEvent::Verb::Call: {
          lineFor(e, t);
          Status s = suspended ? Status::Error("an ad covers the game") : ExecuteScriptAction(engine, e);
          if (!s.ok()) printError(t, "line " + std::to_string(e.line) + ": " + s.message());
          break;
        }
        default:
          // Dumps and screenshots wait until the frame has run. The pointers stay good because
          // `script` is not changed after parsing.
          post.push_back(&e);
      }
    }
    autopilot.BeforeFrame(t, static_cast<float>(options.dt));
    if (suspended)
      SuspendedFrame(engine, static_cast<float>(options.dt));
    else
      engine.Step(static_cast<float>(options.dt));
    autopilot.AfterFrame();
    if (options.draw) {
      // As a window would present it; nothing of the game depends on it.
      platform::Renderer* renderer = platform::Renderer::Of(engine);
      Status drawn =
          renderer->SubmitOffscreenFrame(engine, renderer->screenWidth(), renderer->screenHeight());
      if (!drawn.ok()) {
        out.flush();
        err << "creak: cannot draw: " << drawn.message() << "\n";
        return 2;
      }
    }
    ++framesRun;
    lineTime = t;
    if (record) RecordFrame(*record, t, engine.input().appliedThisFrame());
    for (const ScriptEvent* e : post) {
      lineFor(*e, t);
      if (e->verb == ScriptEvent::Verb::Dump) {
        // One slot for a single path, which gets its name below once the dump has worked.
        // DumpEveryObject empties the list and fills its own, perhaps with nothing, and then no
        // line is printed.
        std::vector<std::pair<std::string, Value>> dumps(1);
        std::string why;
        bool dumped = IsDumpOfEveryObject(e->target) ? DumpEveryObject(engine, e->target, dumps, why)
                                                     : DumpPath(engine, e->target, dumps[0].second, why);
        if (!dumped) {
          printError(t, "line " + std::to_string(e->line) + ": " + why);
          continue;
        }
        if (!IsDumpOfEveryObject(e->target)) dumps[0].first = e->target;
        for (const auto& [path, v] : dumps) {
          Value line = Value::MakeObject();
          line.Set("frame", Value(static_cast<int64_t>(engine.time().frameCount - 1)));
          line.Set("path", path);
          line.Set("value", v);
          out << "{\"t\":" << FormatTime(t) << "," << line.ToJson().substr(1) << "\n";
        }
      } else {
        Status s =
            e->view.empty() ? engine.app().CaptureScreenshot(e->target, 1) : ScreenshotFrom(engine, *e);
        if (!s.ok()) printError(t, "line " + std::to_string(e->line) + ": " + s.message());
      }
    }
    if (options.soak && autopilot.bot()) {
      // A report at the end of each quarter of the run's game time.
      while (soakQuarter < 4 && t + options.dt >= options.seconds * (soakQuarter + 1) / 4.0 - kEps) {
        // Several quarters can end in a single frame, hence the loop. With 10 seconds at 1/60 the
        // first is due after 150 frames, where t + dt reaches 2.5; with --seconds 1 --dt 1 all
        // four come in the first frame.
        ++soakQuarter;
        const bot::AutopilotTotals& totals = autopilot.bot()->totals();
        Value v = Value::MakeObject();
        v.Set("soak", Value(static_cast<int64_t>(soakQuarter)));
        v.Set("frames", Value(framesRun));
        v.Set("games", Value(static_cast<int64_t>(totals.games)));
        v.Set("escapes", Value(static_cast<int64_t>(totals.escapes)));
        v.Set("gameOvers", Value(static_cast<int64_t>(totals.gameOvers)));
        v.Set("deaths", Value(static_cast<int64_t>(totals.deaths)));
        v.Set("stuck", Value(static_cast<int64_t>(totals.stuck)));
        v.Set("continues", Value(static_cast<int64_t>(totals.continues)));
        // Named `errors`, since IsErrorReport would count a member named `error` and each report
        // would raise the next one's number.
        v.Set("errors", Value(errorLines));
        v.Set("residentKiB", Value(static_cast<int64_t>(platform::ResidentMemoryBytes() / 1024)));
        printLine(t, v);
      }
    }
    // Last in the frame, so its dumps, screenshots and soak report are still written.
    if (autopilot.finished()) break;
  }
  out.flush();
  // Script lines that failed do not change the status; they show only as error lines in the
  // output.
  return 0;
}

}  // namespace creak
