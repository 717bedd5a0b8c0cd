// Every clip the House names, on any of its objects (the shared player,
// enemy and session included), is a sound the game has: a file under
// assets/sounds. A misspelt clip plays silence and says nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/runner.h"
#include "platform/core/game_object.h"
#include "platform/core/value.h"
#include "scenarios/engine/test_engine.h"
#include "scenarios/house_level.h"

namespace creak::testing {
namespace {

TEST(HouseSoundsTest, EveryClipTheHouseNamesIsASoundTheGameHas) {
  TestEngine t;
  t.engine().prefs().OpenInMemory();
  platform::Status s = LoadHouseLevel(t.engine());
  ASSERT_TRUE(s.ok()) << s.message();
  // The fields that name clips: a text, or a list of texts.
  const char* const fields[][2] = {{"AudioSource", "clip"},
                                   {"Door", "openSound"},
                                   {"Door", "closeSound"},
                                   {"Door", "tryOpenSound"},
                                   {"Door", "unlockSound"},
                                   {"Lock", "unlockSound"},
                                   {"Item", "pickupSound"},
                                   {"HidePlace", "hideSound"},
                                   {"HidePlace", "unhideSound"},
                                   {"CollideEvent", "collideSound"},
                                   {"PlayerController", "footSteps"},
                                   {"PlayerController", "legBreakSound"},
                                   {"Enemy", "footSteps"},
                                   {"Enemy", "catchSound"},
                                   {"Enemy", "hitSound"}};
  const std::filesystem::path sounds = std::filesystem::path(CREAK_SOURCE_DIR) / "assets" / "sounds";
  std::set<std::string> named;
  for (const platform::GameObject* o : t->objects()) {
    if (!o) continue;
    for (const auto& [type, field] : fields) {
      platform::Value v;
      std::string error;
      if (!DumpPath(t.engine(), o->sceneId() + "." + type + "." + field, v, error)) continue;
      std::vector<platform::Value> names = v.IsArray() ? v.AsArray() : std::vector<platform::Value>{v};
      for (const platform::Value& n : names) {
        if (!n.IsString() || n.AsString().empty()) continue;
        named.insert(n.AsString());
        EXPECT_TRUE(std::filesystem::exists(sounds / (n.AsString() + ".wav")))
            << o->sceneId() << "." << type << "." << field << " names \"" << n.AsString() << "\"";
      }
    }
  }
  // Doors, padlocks, keys, hiding places, noise makers, the lure, the
  // player and the enemy: more than a handful of clips.
  EXPECT_GE(named.size(), 10u);
}

}  // namespace
}  // namespace creak::testing
