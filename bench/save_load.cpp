// Save and load of a level with 1,000 and 10,000 saveable objects (items,
// doors, switchables, triggers and locks in turn): building the save
// document and its text, and parsing the text and putting every object
// back, both in memory, against a bare pugixml parse of the same text. The
// load is also measured without putting anything on the objects (parse,
// index, read and convert every object's values), so that the part the
// save file costs can be set against the bare parse and the objects' own
// work (positions, LoadState) is what the full load adds on top. The
// synced write of the file to disk (write, flush, rename, flush the folder)
// is measured on its own.
//
//   build/default/bench_save_load

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "persistence/object_save_id.h"
#include "persistence/save_game_manager.h"
#include "persistence/saved_element_index.h"
#include "persistence/saved_values.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"
#include "platform/xml/xml.h"
#include "scenarios/engine/headless_engine.h"
#include "scenarios/game_scenario_types.h"
#include "scenarios/save_level.h"

namespace {

// The fixture level with `count` more saveable objects.
std::string LevelJson(int count) {
  creak::testing::LevelScene level = creak::testing::SaveLevel();
  for (int i = 0; i < count; ++i) {
    std::string id = "obj_" + std::to_string(i);
    std::string pos = "[" + std::to_string(i % 100) + ".1, 0.5, " + std::to_string(i / 100) + ".3]";
    std::string save = R"({"type": "ObjectSaveID", "objectID": )" + std::to_string(1000 + i);
    std::string json;
    switch (i % 5) {
      case 0:
        json = R"({"id": ")" + id + R"(", "position": )" + pos +
               R"(, "rotation": [0, 33, 0], "components": [)" + save + R"(, "objectType": "item"}]})";
        break;
      case 1:
        json = R"({"id": ")" + id +
               R"(", "components": [{"type": "Animation", "clips": [{"name": "OpenA", "length": 1}]},
          {"type": "Door", "animationDoor": {"object": ")" +
               id + R"(", "component": "Animation"}, "openNameA": "OpenA"}, )" + save + "}]}";
        break;
      case 2:
        json = R"({"id": ")" + id + R"(", "components": [)" + save + R"(, "objectType": "switchable"}]})";
        break;
      case 3:
        json = R"({"id": ")" + id + R"(", "components": [{"type": "TriggerEvents"}, )" + save +
               R"(, "objectType": "triggerEvent"}]})";
        break;
      default:
        json = R"({"id": ")" + id + R"(", "position": )" + pos + R"(, "components": [{"type": "Lock"}, )" +
               save + R"(, "objectType": "locks"}]})";
        break;
    }
    level.Add(json);
  }
  return level.Json();
}

struct Level {
  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
  creak::SaveGameManager* manager = nullptr;
  std::string text;
  explicit Level(int count) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    platform::SetConsoleLogging(false);
    creak::testing::UseGameTypes();
    creak::testing::MakeHeadless(*engine);
    std::string dir = (std::filesystem::temp_directory_path() / "creak_bench_save").string();
    (void)engine->storage().Init(dir);
    if (!engine->scenes().LoadFromText(LevelJson(count), "bench level").ok()) return;
    engine->Step(1.0f / 60);
    manager = engine->FindObjectOfType<creak::SaveGameManager>();
    text = manager->SaveDocument();
  }
};

void BM_BarePugixmlParse(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(level.text.data(), level.text.size()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * level.text.size()));
}

// The engine's parse: pugixml and the check for repeated attributes.
void BM_XmlDocumentParse(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    platform::XmlDocument doc;
    benchmark::DoNotOptimize(doc.Parse(level.text).ok());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * level.text.size()));
}

void BM_SaveDocument(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(level.manager->SaveDocument());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * level.text.size()));
}

void BM_LoadDocument(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  for (auto _ : state)
    if (!level.manager->LoadText(level.text)) state.SkipWithError("the load stopped");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * level.text.size()));
}

// The load up to the objects: parse, index, and read and convert the values
// of every registered object, without applying them.
void BM_LoadParseIndexRead(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  std::vector<std::pair<int, creak::SaveObjectType>> objects;
  for (const creak::ObjectSaveID* id : level.manager->objectsToSave())
    objects.emplace_back(id->objectID, id->objectType);
  creak::SavedValues values;
  std::string failure;
  for (auto _ : state) {
    platform::XmlDocument doc;
    if (!doc.Parse(level.text).ok()) state.SkipWithError("the parse failed");
    creak::SavedElementIndex index(doc.Root());
    for (const auto& [objectID, kind] : objects) {
      creak::SavedElement found = index.Find(objectID);
      if (!found.element || !creak::ReadSavedValues(kind, found.attributes, values, failure))
        state.SkipWithError("an object did not read");
      benchmark::DoNotOptimize(values);
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * level.text.size()));
}

// A save in which every object had been used up: the load destroys them
// all, at the end of its frame.
void BM_LoadDestroyingEverything(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Level level(count);
  const std::string json = LevelJson(count);
  for (auto _ : state) {
    state.PauseTiming();
    (void)level.engine->scenes().LoadFromText(json, "bench level");
    level.engine->Step(1.0f / 60);
    auto* manager = level.engine->FindObjectOfType<creak::SaveGameManager>();
    state.ResumeTiming();
    manager->LoadText("<gen><lifes>3</lifes></gen>");
    level.engine->Step(1.0f / 60);
  }
}

void BM_SyncedWrite(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  for (auto _ : state)
    if (!platform::Storage::WriteFileAtomic(level.manager->savePath, level.text).ok())
      state.SkipWithError("the write failed");
}

BENCHMARK(BM_BarePugixmlParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlDocumentParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveDocument)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadParseIndexRead)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadDocument)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadDestroyingEverything)->Arg(1000)->Arg(10000)->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyncedWrite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
