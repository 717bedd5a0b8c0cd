#pragma once
// Prefabs: reusable groups of scene objects in files of their own,
// `prefabs/NAME.json` in the assets (NAME may hold `/` for sub-folders):
//
//   { "prefab": "bed", "parameters": ["player"], "objects": [ ... ] }
//
// A scene's (or a prefab's) `objects` array may hold placements, entries
// with a `prefab` key instead of `id`:
//
//   { "prefab": "house/bed", "prefix": "bed_1", "parent": "upstairs",
//     "position": [4, 3.2, 9], "rotation": [0, 90, 0],
//     "parameters": { "player": "player" },
//     "overrides": { "bed.HidePlace.prompt": "Hide", "frame": { "active": false } } }
//
// Expansion turns every placement into the plain object entries of its
// prefab, at the place of the placement and in the prefab's file order, so
// the scene builder sees one flat list:
//   - placed ids are `PREFIX/ID` (an empty or missing prefix keeps the ids);
//     references between a prefab's own objects get the same prefix;
//   - inside a prefab an object id is either one of its own (nested
//     placements' objects as `inner_prefix/ID`) or `$NAME`, a declared
//     parameter; a placement gives every declared parameter an id of the
//     placing file;
//   - `parent`, `position` and `rotation` act as a parent transform over the
//     prefab's root objects (those without a parent);
//   - overrides set `ID.Component.field` (the first component of that type
//     on the prefab-local object ID) or the object keys `ID.active`,
//     `.position`, `.rotation`, `.scale`, `.name`, `.tag`, `.layer`
//     (also as `"ID": { key: value, ... }`), after the prefab's own
//     overrides of its nested placements;
//   - prefabs nest at most kMaxPrefabDepth deep, a prefab never places
//     itself, and a scene expands to at most kMaxSceneObjects objects.
// Refusals name the scene, the chain of placing and prefab files and the
// object id, parameter or overridden field.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/status.h"
#include "platform/core/value.h"

namespace platform {

constexpr size_t kMaxPrefabDepth = 8;
constexpr size_t kMaxSceneObjects = size_t{1} << 20;

/// Where an object placed from a prefab came from, for the scene builder's
/// messages about it.
struct PlacedOrigin {
  /// The chain of placements, e.g. `House.json > prefabs/house/bed.json
  /// [entry 3, prefix "bed_1"]`; shared by the objects of one placement.
  std::shared_ptr<const std::string> chain;
  struct Override {
    int component;  // index in the entry's "components", or -1 for an object key
    std::string field;
    std::string note;  // `override "KEY" at CHAIN`
  };
  std::vector<Override> overrides;

  /// The note a message about `field` of component `component` (-1: the
  /// object's own keys) ends with: the override that set it, else the chain.
  std::string NoteFor(int component, const std::string& field) const;
};

struct ExpandedEntry {
  const Value* json;           // the entry as the scene builder reads it
  size_t fileIndex;            // its index in the scene file (placed objects: their placement's)
  const PlacedOrigin* origin;  // null for the scene file's own entries
};

/// A scene's objects after expansion. The scene file's own entries are not
/// copied: `entries` points into the scene's parsed text, which must outlive
/// this.
struct ExpandedObjects {
  std::vector<ExpandedEntry> entries;  // creation order
  std::deque<Value> placed;            // the placed objects' entries
  std::deque<PlacedOrigin> origins;
};

/// Expands the placements of a scene file's `objects` array; `label` names
/// the scene file in messages. Prefab files are read with ReadAsset. The
/// scene file's own plain entries pass unchecked (the scene builder checks
/// them).
Status ExpandPrefabs(const Value& objects, const std::string& label, ExpandedObjects& out);

}  // namespace platform
