// Arbitrary bytes as the save file, loaded into the level with one saveable
// object of every kind, which then runs a frame: nothing crashes, hangs or
// leaks, and the element index answers as the scan from the first element,
// with the element's own attributes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/game_types.h"
#include "persistence/object_save_id.h"
#include "persistence/save_game_manager.h"
#include "persistence/saved_element_index.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/platform.h"
#include "scenarios/save_level.h"

namespace {

struct World {
  World() {
    platform::SetConsoleLogging(false);
    platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
    creak::RegisterGameTypes(platform::TypeRegistry::Global());
    platform::PlatformOptions options;
    options.headless = true;
    platform::InstallPlatform(engine, options);
    engine.app().SetHeadless(true);
    creak::testing::LevelScene scene = creak::testing::SaveLevel();
    // A small floor keeps the navigation mesh built at each load cheap.
    scene.Set("floor", "BoxCollider", "size", creak::testing::LevelScene::Parse("[4, 1, 4]"));
    level = scene.Json();
  }
  platform::Engine engine;
  std::string level;
};

void CheckIndexAgreesWithScan(const creak::SaveGameManager& manager, std::string_view text) {
  platform::XmlDocument doc;
  if (!doc.Parse(text).ok()) return;
  creak::SavedElementIndex index(doc.Root());
  for (size_t i = 0; i < manager.registrySize(); ++i) {
    const creak::ObjectSaveID* id = manager.RegisteredAt(i);
    if (!id) continue;
    creak::SavedElement scanned = manager.FindSavedElement(i, doc.Root());
    creak::SavedElement indexed = index.Find(id->objectID);
    if (scanned.blocked != indexed.blocked || !(scanned.element == indexed.element)) std::abort();
    // The attributes the index collected are the element's own.
    std::vector<platform::XmlAttribute> own = indexed.element.Attributes();
    if (own.size() != indexed.attributes.size()) std::abort();
    for (size_t k = 0; k < own.size(); ++k)
      if (own[k].name != indexed.attributes[k].name || own[k].value != indexed.attributes[k].value)
        std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Never destroyed: the engine must not outlive the handle tables at exit.
  static World& world = *new World;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!world.engine.scenes().LoadFromText(world.level, "save fixture").ok()) std::abort();
  world.engine.Step(1.0f / 60);
  auto* manager = world.engine.FindObjectOfType<creak::SaveGameManager>();
  CheckIndexAgreesWithScan(*manager, text);
  manager->LoadText(text);
  world.engine.Step(1.0f / 60);
  world.engine.Step(1.0f / 60);
  return 0;
}
