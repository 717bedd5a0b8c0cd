/*
 * Flattens a scene's objects array, whose entries may place prefab files, into a list of plain
 * objects with scene-wide ids. The work has two passes. CheckFile sorts the entries and, through
 * Load, reads each prefab once, refusing bad keys, cycles and too much depth or size. Emit and
 * Place then walk the checked files, copy the objects, rewrite their ids and references through a
 * Namespace, apply overrides and move the roots. The first error ends the run, and its message
 * starts with the chain of placements that led there.
 */
#include "platform/scene/prefab_expander.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string_view>

#include "platform/app/assets.h"
#include "platform/core/field_codec.h"
#include "platform/core/message_text.h"
#include "platform/core/type_registry.h"
#include "platform/math/quat.h"

namespace platform {

// `component` is an index into the object's components, or -1 for the object's own keys. A field
// without an override gets the placement chain instead.
std::string PlacedOrigin::NoteFor(int component, const std::string& field) const {
  for (const auto& o : overrides)
    if (o.component == component && o.field == field) return o.note;
  return "placed by " + *chain;
}

namespace {

// The object keys an override may set.
bool IsObjectKey(std::string_view key) {
  // "id", "parent" and "components" are left out, so an override that tries to set one of them
  // whole is refused.
  for (const char* k : {"active", "position", "rotation", "scale", "name", "tag", "layer"})
    if (key == k) return true;
  return false;
}

// A prefab name is a path below prefabs/: plain segments, no "." or "..".
bool IsPrefabName(const std::string& name) {
  if (name.empty() || name.size() > 200) return false;
  size_t start = 0;
  // The <= lets a trailing slash show up as an empty last segment: for "bed/" the second round
  // starts at 4, the size, and the empty segment is refused.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string_view seg(name.data() + start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    for (char c : seg)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    start = end + 1;
  }
  return true;
}

struct PrefabFile;

// What ReadPlacement and CheckParameters learn about one placement. `parent` and `overrides` point
// into the JSON of the file that holds the placement, which must therefore outlive it.
struct Placement {
  size_t entry = 0;
  const PrefabFile* prefab = nullptr;
  std::string prefix;
  std::string link;  // `prefabs/NAME.json [entry I, prefix "P"]`
  const Value* parent = nullptr;
  bool hasPosition = false, hasRotation = false;
  Vec3 position, rotation;
  std::vector<std::pair<std::string, std::string>> parameters;  // declared order: name, id as written
  const Value* overrides = nullptr;
};

// One entry of a file's objects array: a plain object or a placement.
struct Item {
  // Either `plain` is set, or `placement` is an index into the file's placements; an index,
  // because that vector still grows while items are added.
  const Value* plain = nullptr;
  size_t index = 0;
  int placement = -1;
};

// A scene or prefab file, checked and with its placements' prefabs loaded.
struct PrefabFile {
  // Filled in the first pass and only read in the second, so one prefab can serve many placements.
  bool isScene = false;
  std::string path;  // prefabs/NAME.json, or the scene's label
  Value root;
  std::set<std::string, std::less<>> parameters;
  std::vector<Item> items;
  std::vector<Placement> placements;
  std::set<std::string, std::less<>> ownIds;
  std::map<std::string, const PrefabFile*, std::less<>> byPrefix;
  std::vector<const PrefabFile*> unprefixed;
  // A placed prefab adds its full count at each placement: 40 objects placed twice count 80.
  size_t count = 0;                  // objects it expands to, at most kMaxSceneObjects + 1
  // A prefab that places nothing has 1, one that places it has 2.
  size_t height = 1;                 // prefab files from this one down to its deepest
  std::vector<std::string> deepest;  // the links below this one to its deepest prefab
  // False while the file's own placements are still being read; Load takes such a file as proof of
  // a cycle.
  bool loaded = false;
};

// Whether `id` names an object of `file`'s own namespace: one of its plain
// objects, or an object of a nested placement as PREFIX/ID (or ID when the
// placement has no prefix).
bool IsLocal(const PrefabFile& file, std::string_view id) {
  if (file.ownIds.count(id)) return true;
  // A prefix may itself hold slashes, so each slash is tried as its end: "a/b/bed" is looked up as
  // "b/bed" under prefix "a", then as "bed" under "a/b".
  for (size_t slash = id.find('/'); slash != std::string_view::npos; slash = id.find('/', slash + 1)) {
    auto it = file.byPrefix.find(id.substr(0, slash));
    if (it != file.byPrefix.end() && IsLocal(*it->second, id.substr(slash + 1))) return true;
  }
  // Placements without a prefix add no segment, so their prefabs are asked with the whole id.
  for (const PrefabFile* inner : file.unprefixed)
    if (IsLocal(*inner, id)) return true;
  return false;
}

// Gives, for example, `LABEL > prefabs/house.json [entry 0] > prefabs/bed.json [entry 2]`,
// outermost first.
std::string Chain(const std::string& label, const std::vector<std::string>& links) {
  std::string s = label;
  for (const auto& l : links) s += " > " + l;
  return s;
}

// How ids written in one file map to the scene's ids.
struct Namespace {
  // Place builds one for each placement from that of the file around it. `bindings` holds finished
  // scene ids, so a lookup needs no further mapping.
  const PrefabFile* file = nullptr;  // null: the scene file, whose ids are the scene's
  std::string prefix;                // PREFIX/ of every placement down to this file
  std::map<std::string, std::string, std::less<>> bindings;  // parameter -> scene id
};

// Sets `out` on success and `why` on failure. With prefix "h/", "bed" becomes "h/bed", while
// "$door" bound to "front" becomes "front" without the prefix.
bool Resolve(const Namespace& ns, const std::string& ref, std::string& out, std::string& why) {
  // In the scene file ids pass unchanged and unchecked, even one that starts with "$".
  // CheckSceneParameters later checks those that were passed as parameters.
  if (!ns.file) {
    out = ref;
    return true;
  }
  if (!ref.empty() && ref[0] == '$') {
    auto it = ns.bindings.find(std::string_view(ref).substr(1));
    if (it == ns.bindings.end()) {
      why = "unknown parameter " + QuoteForMessage(ref);
      return false;
    }
    out = it->second;
    return true;
  }
  if (!IsLocal(*ns.file, ref)) {
    why = "no object " + QuoteForMessage(ref) +
          " in the prefab (an object outside it is named through a parameter, \"$NAME\")";
    return false;
  }
  out = ns.prefix + ref;
  return true;
}

// Rewrites every reference ({"object": ID, ...}, event entries alike) under
// `v` into scene ids.
bool ResolveReferences(Value& v, const Namespace& ns, std::string& why) {
  // Works in place and stops at the first failure, which may leave `v` half rewritten; the callers
  // then give up the whole expansion.
  if (v.IsArray()) {
    for (auto& e : v.AsArray())
      if (!ResolveReferences(e, ns, why)) return false;
  } else if (v.IsObject()) {
    for (auto& [k, e] : v.AsObject()) {
      // A text under the key "object" counts as a reference at any depth. An "object" that is not
      // a text is searched like other members.
      if (k == "object" && e.IsString()) {
        std::string id;
        if (!Resolve(ns, e.AsString(), id, why)) return false;
        e = Value(id);
      } else if (!ResolveReferences(e, ns, why)) {
        return false;
      }
    }
  }
  return true;
}

// Null when `v` is no object or lacks the key. The pointer is good only until a key is added to
// `v`, which can move its members.
Value* FindMember(Value& v, std::string_view key) {
  if (!v.IsObject()) return nullptr;
  for (auto& [k, e] : v.AsObject())
    if (k == key) return &e;
  return nullptr;
}

// Good for one Run. It keeps references to the label and the output, so both must outlive it.
class Expander {
 public:
  Expander(const std::string& label, ExpandedObjects& out) : label_(label), out_(out) {}

  Status Run(const Value& objects) {
    scene_.isScene = true;
    scene_.path = label_;
    std::vector<std::string> links;
    if (Status s = CheckFile(scene_, objects, links); !s.ok()) return s;
    // Without placements the output points straight at the caller's entries and nothing is copied.
    if (scene_.placements.empty()) {
      // Nothing to expand: the entries as they stand.
      for (size_t i = 0; i < objects.Size(); ++i) out_.entries.push_back({&objects.AsArray()[i], i, nullptr});
      return Status::Ok();
    }
    // Its null `file` marks the scene, which makes Resolve pass ids through.
    Namespace sceneNs;
    if (Status s = Emit(scene_, sceneNs, label_, 0); !s.ok()) return s;
    return CheckSceneParameters();
  }

 private:
  Status Fail(const std::vector<std::string>& links, const std::string& message) const {
    return Status::Error(Chain(label_, links) + ": " + message);
  }

  // Reads prefab `name`, placed at the end of `links`.
  Status Load(const std::string& name, std::vector<std::string>& links, const PrefabFile*& out) {
    // The reference stays valid while nested loads add to the map, since std::map does not move
    // its elements.
    auto& slot = cache_[name];
    // The slot exists but is not finished, so this prefab is still being read further up the
    // chain. Without this test the recursion would go on until the depth limit.
    if (slot && !slot->loaded) return Fail(links, "a prefab that places itself");
    if (!slot && links.size() > kMaxPrefabDepth)
      return Fail(links, "prefabs nested more than " + std::to_string(kMaxPrefabDepth) + " deep");
    if (slot) {
      // A cached prefab is not walked again, so its depth is added up instead: placed as the third
      // link with height 2, it reaches 3 - 1 + 2 = 4.
      if (links.size() - 1 + slot->height > kMaxPrefabDepth) {
        // Adds the links below, so the message names the prefab that is too deep and not just the
        // one placed here.
        std::vector<std::string> chain = links;
        chain.insert(chain.end(), slot->deepest.begin(), slot->deepest.end());
        return Fail(chain, "prefabs nested more than " + std::to_string(kMaxPrefabDepth) + " deep");
      }
      out = slot.get();
      return Status::Ok();
    }
    // Stored before the file is read, so that a placement of the same prefab further down finds it
    // unfinished.
    slot = std::make_unique<PrefabFile>();
    PrefabFile& file = *slot;
    file.path = "prefabs/" + name + ".json";
    std::string text;
    if (Status s = ReadAsset(file.path, text); !s.ok()) return Fail(links, "no prefab: " + s.message());
    if (Status s = Value::ParseJson(text, file.root); !s.ok())
      return Fail(links, "not a readable prefab file: " + s.message());
    if (!file.root.IsObject()) return Fail(links, "a prefab file holds one JSON object");
    const Value* objects = nullptr;
    for (const auto& [k, v] : file.root.AsObject()) {
      // Only the type is checked; the text is not compared with the file's name.
      if (k == "prefab") {
        if (!v.IsString()) return Fail(links, "\"prefab\" must be a text");
      } else if (k == "parameters") {
        if (!v.IsArray()) return Fail(links, "\"parameters\" must be an array of names");
        for (const auto& p : v.AsArray()) {
          if (!p.IsString() || p.AsString().empty()) return Fail(links, "a parameter name is a text");
          if (!file.parameters.insert(p.AsString()).second)
            return Fail(links, "parameter " + QuoteForMessage(p.AsString()) + " declared twice");
        }
      } else if (k == "objects") {
        if (!v.IsArray()) return Fail(links, "\"objects\" must be an array");
        objects = &v;
      } else {
        return Fail(links, "unknown key " + QuoteForMessage(k));
      }
    }
    // An empty array is accepted, a missing one is not.
    if (!objects) return Fail(links, "no \"objects\" array");
    if (Status s = CheckFile(file, *objects, links); !s.ok()) return s;
    // Set last, when all placements below have loaded; from here on the file counts as reusable.
    file.loaded = true;
    out = &file;
    return Status::Ok();
  }

  // Sorts a file's entries into objects and placements, loading the
  // placements' prefabs; counts what the file expands to.
  Status CheckFile(PrefabFile& file, const Value& objects, std::vector<std::string>& links) {
    // `links` is the chain down to this file. A placement adds its own link while its prefab loads
    // and takes it off afterwards, so each error below names the full path.
    for (size_t i = 0; i < objects.Size(); ++i) {
      const Value& o = objects.AsArray()[i];
      const bool placement = o.IsObject() && o.Find("prefab");
      // The scene's own objects pass without a check of their shape or id; even an entry that is
      // no JSON object is handed on. A prefab's objects go through CheckPrefabObject.
      if (!placement && file.isScene) {
        file.items.push_back({&o, i, -1});
        if (++file.count > kMaxSceneObjects) return TooMany(links);
        continue;
      }
      if (!placement) {
        if (Status s = CheckPrefabObject(file, o, i, links); !s.ok()) return s;
        file.items.push_back({&o, i, -1});
        if (++file.count > kMaxSceneObjects) return TooMany(links);
        continue;
      }
      Placement p;
      p.entry = i;
      if (Status s = ReadPlacement(o, i, links, p); !s.ok()) return s;
      // Added before Load, which takes the size of `links` as the prefab's depth.
      links.push_back(p.link);
      const PrefabFile* inner = nullptr;
      Status loaded = Load(o.Find("prefab")->AsString(), links, inner);
      // Has to wait for Load, since the names to check against are declared in the prefab.
      if (loaded.ok()) loaded = CheckParameters(o, *inner, links, p);
      if (loaded.ok()) {
        // The cap keeps the sum small however often nested prefabs multiply; one above the limit
        // is enough to report it.
        file.count = std::min(file.count + inner->count, kMaxSceneObjects + 1);
        if (file.count > kMaxSceneObjects) loaded = TooMany(links);
      }
      if (!loaded.ok()) return loaded;
      links.pop_back();
      p.prefab = inner;
      // Keeps the deepest branch: placements of heights 1 and 3 give this file 4, and `deepest`
      // becomes this link followed by the links below it. A tie keeps the earlier one.
      if (1 + inner->height > file.height) {
        file.height = 1 + inner->height;
        file.deepest = inner->deepest;
        file.deepest.insert(file.deepest.begin(), p.link);
      }
      if (p.prefix.empty()) {
        // One entry per prefab is enough, as IsLocal would get the same answer from a second.
        if (std::find(file.unprefixed.begin(), file.unprefixed.end(), inner) == file.unprefixed.end())
          file.unprefixed.push_back(inner);
      } else {
        file.byPrefix.emplace(p.prefix, inner);
      }
      // The index is the vector's size before the placement is added on the next line.
      file.items.push_back({nullptr, i, static_cast<int>(file.placements.size())});
      file.placements.push_back(std::move(p));
    }
    return Status::Ok();
  }

  Status TooMany(const std::vector<std::string>& links) const {
    return Fail(links, "the scene expands to more than " + std::to_string(kMaxSceneObjects) + " objects");
  }

  Status CheckPrefabObject(PrefabFile& file, const Value& o, size_t i,
                           const std::vector<std::string>& links) {
    std::string at = "entry " + std::to_string(i) + ": ";
    if (!o.IsObject()) return Fail(links, at + "an object entry must be a JSON object");
    const Value* id = o.Find("id");
    if (!id || !id->IsString() || id->AsString().empty())
      return Fail(links, at + "every object needs an \"id\" text");
    // Resolve takes a leading "$" as a parameter, so no reference could reach an object with such
    // an id.
    if (id->AsString()[0] == '$')
      return Fail(links, "object " + QuoteForMessage(id->AsString()) +
                             ": an id starting with \"$\" names a parameter");
    // Compares ids within this one file; ids from nested placements are not in `ownIds`.
    if (!file.ownIds.insert(id->AsString()).second)
      return Fail(links, "object " + QuoteForMessage(id->AsString()) + ": duplicate id");
    return Status::Ok();
  }

  // Fills all of `p` except `prefab` and `parameters`, which need the loaded prefab. The caller
  // has made sure that `o` has a "prefab" key.
  Status ReadPlacement(const Value& o, size_t i, const std::vector<std::string>& links, Placement& p) {
    // Errors say "entry 2" until name and prefix are known to be good; after that the full link
    // takes its place.
    std::vector<std::string> at = links;
    at.push_back("entry " + std::to_string(i));
    const Value* name = o.Find("prefab");
    if (!name->IsString() || !IsPrefabName(name->AsString()))
      return Fail(at, "\"prefab\" must name a prefab file below prefabs/ (e.g. \"house/bed\")");
    // Read ahead of the loop below because the link, used in that loop's messages, contains it.
    if (const Value* prefix = o.Find("prefix")) {
      if (!prefix->IsString()) return Fail(at, "\"prefix\" must be a text");
      p.prefix = prefix->AsString();
    }
    p.link = "prefabs/" + name->AsString() + ".json [entry " + std::to_string(i) +
             (p.prefix.empty() ? "" : ", prefix " + QuoteForMessage(p.prefix)) + "]";
    at.back() = p.link;
    for (const auto& [k, v] : o.AsObject()) {
      if (k == "prefab" || k == "prefix") continue;
      if (k == "id") return Fail(at, "a placement names a \"prefab\" instead of an \"id\"");
      if (k == "parent") {
        if (!v.IsString()) return Fail(at, "\"parent\": expected an object id");
        p.parent = &v;
      } else if (k == "position" || k == "rotation") {
        // Position and rotation share one branch; the reference picks the field to fill and the
        // flag after the read records that it was given.
        Vec3& vec = k == "position" ? p.position : p.rotation;
        if (Status s = FieldCodec<Vec3>::Read(v, vec, nullptr); !s.ok())
          return Fail(at, QuoteForMessage(k) + ": " + s.message());
        (k == "position" ? p.hasPosition : p.hasRotation) = true;
      } else if (k == "parameters") {
        // Only the shape is checked here; names and ids are left to CheckParameters.
        if (!v.IsObject()) return Fail(at, "\"parameters\" must be an object of parameter: id");
      } else if (k == "overrides") {
        if (!v.IsObject())
          return Fail(at, "\"overrides\" must be an object of \"ID.Component.field\": value");
        p.overrides = &v;
      } else {
        // Placements accept no further keys, so a "scale" ends up here as an error.
        return Fail(at, "unknown key " + QuoteForMessage(k));
      }
    }
    return Status::Ok();
  }

  // Demands an exact match: a name the prefab does not declare is refused, and so is a declared
  // one that was not given. ReadPlacement has already made sure that "parameters" is an object.
  Status CheckParameters(const Value& o, const PrefabFile& inner, const std::vector<std::string>& links,
                         Placement& p) {
    std::map<std::string, std::string, std::less<>> given;
    if (const Value* params = o.Find("parameters")) {
      for (const auto& [k, v] : params->AsObject()) {
        if (!inner.parameters.count(k)) return Fail(links, "unknown parameter " + QuoteForMessage(k));
        if (!v.IsString() || v.AsString().empty())
          return Fail(links, "parameter " + QuoteForMessage(k) + ": expected an object id");
        given[k] = v.AsString();
      }
    }
    // The set runs in name order, so of several missing parameters the alphabetically first is
    // reported.
    for (const auto& name : inner.parameters) {
      auto it = given.find(name);
      if (it == given.end()) return Fail(links, "missing parameter " + QuoteForMessage(name));
      p.parameters.emplace_back(name, it->second);
    }
    return Status::Ok();
  }

  // Appends `file`'s objects, as scene entries, to the output.
  Status Emit(const PrefabFile& file, const Namespace& ns, const std::string& chain, size_t sceneIndex) {
    std::shared_ptr<const std::string> chainText;
    for (const Item& item : file.items) {
      const size_t index = file.isScene ? item.index : sceneIndex;
      if (item.placement >= 0) {
        const Placement& p = file.placements[static_cast<size_t>(item.placement)];
        if (Status s = Place(p, ns, chain, index); !s.ok()) return s;
        continue;
      }
      if (file.isScene) {
        out_.entries.push_back({item.plain, item.index, nullptr});
        // Keeps mutable_ in step with the entries. The null marks an object of the scene, which is
        // not to be changed.
        mutable_.push_back(nullptr);
        continue;
      }
      // Made for the first object and shared by the rest of this call, so the text is stored once
      // per placement.
      if (!chainText) chainText = std::make_shared<const std::string>(chain);
      // A copy, since the prefab's JSON serves its other placements, which give the object other
      // ids.
      Value& o = out_.placed.emplace_back(*item.plain);
      if (Status s = ResolveObject(o, ns, chain); !s.ok()) return s;
      PlacedOrigin& origin = out_.origins.emplace_back();
      origin.chain = chainText;
      out_.entries.push_back({&o, index, &origin});
      mutable_.push_back(&o);
    }
    return Status::Ok();
  }

  // A prefab's own object: its id, parent and references as scene ids.
  Status ResolveObject(Value& o, const Namespace& ns, const std::string& chain) {
    std::string why;
    // Not null: CheckPrefabObject refused entries without an "id" text.
    Value* id = FindMember(o, "id");
    // Copied before the id is replaced, so messages show the id as written in the prefab.
    const std::string localId = id->AsString();
    auto fail = [&](const std::string& where) {
      return Status::Error(chain + ": object " + QuoteForMessage(localId) + where + ": " + why);
    };
    *id = Value(ns.prefix + localId);
    // A "parent" that is not a text is left as it stands, as are components that are not objects
    // further down.
    if (Value* parent = FindMember(o, "parent"); parent && parent->IsString()) {
      std::string scene;
      if (!Resolve(ns, parent->AsString(), scene, why)) return fail(", field \"parent\"");
      *parent = Value(scene);
    }
    Value* comps = FindMember(o, "components");
    if (!comps || !comps->IsArray()) return Status::Ok();
    for (auto& c : comps->AsArray()) {
      if (!c.IsObject()) continue;
      const Value* type = c.Find("type");
      // Used in the message alone; a component without a type still has its references rewritten.
      const std::string typeName = type && type->IsString() ? type->AsString() : "";
      for (auto& [k, v] : c.AsObject())
        if (k != "type" && !ResolveReferences(v, ns, why))
          return fail(", component " + QuoteForMessage(typeName) + ", field " + QuoteForMessage(k));
    }
    return Status::Ok();
  }

  // Expands placement `p` of a file whose ids map through `ns`.
  Status Place(const Placement& p, const Namespace& ns, const std::string& chain, size_t sceneIndex) {
    // The order matters: bind parameters, emit the objects, apply overrides, then move and attach
    // the roots. An overridden position is thus still in the prefab's space and is moved with the
    // rest.
    const std::string innerChain = chain + " > " + p.link;
    auto fail = [&](const std::string& message) { return Status::Error(innerChain + ": " + message); };
    Namespace inner;
    inner.file = p.prefab;
    // Prefixes add up on the way down: "h/" outside and "b1" here give "h/b1/". Without a prefix
    // the outer one is used as it is.
    inner.prefix = ns.prefix + (p.prefix.empty() ? "" : p.prefix + "/");
    for (const auto& [name, id] : p.parameters) {
      std::string scene, why;
      // Resolved in the outer file's ids, so a prefab can hand its own "$door" on to one it
      // places.
      if (!Resolve(ns, id, scene, why)) return fail("parameter " + QuoteForMessage(name) + ": " + why);
      inner.bindings[name] = scene;
      // Noted only for placements in the scene file, since Resolve checks no ids there; inside a
      // prefab it has already checked them.
      if (!ns.file) sceneParameters_.push_back({innerChain, name, scene});
    }
    // Emit only appends, so the entries from here to the end are exactly this placement's objects,
    // nested ones included.
    const size_t start = out_.entries.size();
    if (Status s = Emit(*p.prefab, inner, innerChain, sceneIndex); !s.ok()) return s;
    if (p.overrides)
      if (Status s = ApplyOverrides(p, ns, inner.prefix, innerChain, start); !s.ok()) return s;
    std::string parent;
    if (p.parent) {
      std::string why;
      if (!Resolve(ns, p.parent->AsString(), parent, why)) return fail("\"parent\": " + why);
    }
    if (!p.parent && !p.hasPosition && !p.hasRotation) return Status::Ok();
    const Quat turn = Quat::Euler(p.rotation);
    for (size_t k = start; k < out_.entries.size(); ++k) {
      // Never null from `start` on, since those entries are all copies made from prefabs.
      Value& o = *mutable_[k];
      // Children are left alone. Roots of nested placements that got no parent are moved here too,
      // after their own placement has moved them.
      if (o.Find("parent")) continue;  // not a root of the placed prefab
      if (p.hasPosition || p.hasRotation) {
        // A bad vector is left for the scene builder to refuse.
        Vec3 position, rotation;
        const Value* pos = o.Find("position");
        const Value* rot = o.Find("rotation");
        bool readable = (!pos || FieldCodec<Vec3>::Read(*pos, position, nullptr).ok()) &&
                        (!rot || FieldCodec<Vec3>::Read(*rot, rotation, nullptr).ok());
        if (readable) {
          // Turned first, then shifted: under an unturned placement at (10, 0, 0) a root at (1, 0,
          // 2) ends at (11, 0, 2).
          o.Set("position", Value(p.position + turn * position));
          // Skipped when the placement gives no rotation, so the object's angles stay as written
          // instead of passing through a quaternion.
          if (p.hasRotation) o.Set("rotation", Value((turn * Quat::Euler(rotation)).EulerAngles()));
        }
      }
      // From now on the object has a parent, so an outer placement no longer treats it as a root.
      if (p.parent) o.Set("parent", Value(parent));
    }
    return Status::Ok();
  }

  // A key is tried in three forms, in this order: ID with an object of keys, ID.key, and
  // ID.Component.field. Ids may contain dots, so the key is split from the right.
  Status ApplyOverrides(const Placement& p, const Namespace& ns, const std::string& innerPrefix,
                        const std::string& innerChain, size_t start) {
    // Keyed by copies: overrides add keys to these objects, moving their members.
    std::map<std::string, size_t, std::less<>> byId;
    for (size_t k = start; k < out_.entries.size(); ++k)
      if (const Value* id = out_.entries[k].json->Find("id")) byId.emplace(id->AsString(), k);
    const PrefabFile& prefab = *p.prefab;
    for (const auto& member : p.overrides->AsObject()) {
      // Named, not bound: lambdas below capture them.
      const std::string& key = member.first;
      const Value& value = member.second;
      auto fail = [&](const std::string& message) {
        return Status::Error(innerChain + ": override " + QuoteForMessage(key) + ": " + message);
      };
      const std::string note = "override " + QuoteForMessage(key) + " at " + innerChain;
      // Finds the entry of an id written from the prefab's point of view: with inner prefix "h/",
      // "bed" is sought as "h/bed".
      auto target = [&](const std::string& id, size_t& k) {
        if (!IsLocal(prefab, id)) return false;
        auto it = byId.find(innerPrefix + id);
        if (it == byId.end()) return false;
        k = it->second;
        return true;
      };
      // Stores the value as given; the keys allowed here hold no references to rewrite. The -1
      // files the note under the object itself.
      auto setKey = [&](size_t k, const std::string& field, const Value& v) {
        mutable_[k]->Set(field, v);
        SetOverride(k, -1, field, note);
      };
      size_t k = 0;
      if (target(key, k)) {
        if (!value.IsObject()) return fail("an object's override is an object of its keys");
        for (const auto& [field, v] : value.AsObject()) {
          if (!IsObjectKey(field)) return fail("an override cannot set the key " + QuoteForMessage(field));
          setKey(k, field, v);
        }
        continue;
      }
      const size_t lastDot = key.rfind('.');
      if (lastDot == std::string::npos) return fail("no object " + QuoteForMessage(key) + " in the prefab");
      const std::string head = key.substr(0, lastDot), field = key.substr(lastDot + 1);
      // Both tests are needed: "bed.Transform.position" also ends in an object key, but
      // "bed.Transform" names no object, so it goes on to the component form.
      if (IsObjectKey(field) && target(head, k)) {
        setKey(k, field, value);
        continue;
      }
      const size_t dot = head.rfind('.');
      if (dot == std::string::npos || !target(head.substr(0, dot), k))
        return fail("no object " + QuoteForMessage(dot == std::string::npos ? head : head.substr(0, dot)) +
                    " in the prefab");
      const std::string objectId = head.substr(0, dot), type = head.substr(dot + 1);
      Value* comps = FindMember(*mutable_[k], "components");
      // The first component of the type is taken; later ones of the same type cannot be reached by
      // an override.
      int index = -1;
      if (comps && comps->IsArray())
        for (size_t c = 0; c < comps->Size() && index < 0; ++c) {
          const Value* t = comps->AsArray()[c].Find("type");
          if (t && t->IsString() && t->AsString() == type) index = static_cast<int>(c);
        }
      if (index < 0)
        return fail("object " + QuoteForMessage(objectId) + " has no component " + QuoteForMessage(type));
      if (Status s = CheckDesignerField(type, field); !s.ok()) return fail(s.message());
      // A copy, because the overrides belong to a file that may itself be placed again under
      // another prefix.
      Value v = value;
      std::string why;
      // Ids in the value are read in the namespace of the file that wrote the override, not in
      // that of the placed prefab.
      if (!ResolveReferences(v, ns, why)) return fail(why);
      comps->AsArray()[static_cast<size_t>(index)].Set(field, std::move(v));
      SetOverride(k, index, field, note);
    }
    return Status::Ok();
  }

  // "enabled" is accepted for any type. Transform is answered here without the registry; other
  // types must be registered and the field writable.
  static Status CheckDesignerField(const std::string& type, const std::string& field) {
    if (field == "enabled") return Status::Ok();
    if (type == "Transform") {
      if (field == "position" || field == "rotation" || field == "scale") return Status::Ok();
      return Status::Error("Transform has no designer field " + QuoteForMessage(field));
    }
    const TypeInfo* info = TypeRegistry::Global().Find(type);
    // An unknown type leaves this null as well, so it is reported as having no such field.
    const FieldInfo* f = info ? info->FindField(field) : nullptr;
    if (!f) return Status::Error(QuoteForMessage(type) + " has no field " + QuoteForMessage(field));
    if (f->readOnly || !f->set)
      return Status::Error(QuoteForMessage(field) + " is run-time state, not a designer field");
    return Status::Ok();
  }

  void SetOverride(size_t k, int component, const std::string& field, const std::string& note) {
    // The origin is one that Emit made in out_.origins, so writing to it is allowed; the entry
    // merely holds it as const. Only placed objects come here, so it is not null.
    auto* origin = const_cast<PlacedOrigin*>(out_.entries[k].origin);
    // One note per field: inner placements apply their overrides first, so a note found here is
    // from further in or from an earlier key.
    for (auto& o : origin->overrides)
      if (o.component == component && o.field == field) {
        o.note = note;  // the outer placement's override wins
        return;
      }
    origin->overrides.push_back({component, field, note});
  }

  // Every id a scene passes to a prefab names an object of the scene.
  Status CheckSceneParameters() const {
    // Runs after Emit because a scene may pass the id of an object that another placement creates,
    // such as "h/bed".
    std::set<std::string_view> ids;
    for (const auto& e : out_.entries)
      if (const Value* id = e.json->IsObject() ? e.json->Find("id") : nullptr; id && id->IsString())
        ids.insert(id->AsString());
    for (const auto& p : sceneParameters_)
      if (!ids.count(p.id))
        return Status::Error(p.chain + ": parameter " + QuoteForMessage(p.name) + ": no object with id " +
                             QuoteForMessage(p.id));
    return Status::Ok();
  }

  struct SceneParameter {
    std::string chain, name, id;
  };

  // A reference, so the caller's text must last as long as the expander.
  const std::string& label_;
  ExpandedObjects& out_;
  std::vector<Value*> mutable_;  // parallel to out_.entries: the placed objects' entries
  PrefabFile scene_;
  // Owns the prefabs. Placements and lookup tables hold bare pointers to them, which stay valid
  // because the files are neither moved nor dropped before the expander goes.
  std::map<std::string, std::unique_ptr<PrefabFile>> cache_;
  std::vector<SceneParameter> sceneParameters_;
};

}  // namespace

// `out` changes only on success. Its entries for the scene's own objects point into `objects`,
// which therefore has to outlive it.
Status ExpandPrefabs(const Value& objects, const std::string& label, ExpandedObjects& out) {
  ExpandedObjects result;
  Expander expander(label, result);
  if (Status s = expander.Run(objects); !s.ok()) return s;
  out = std::move(result);
  return Status::Ok();
}

}  // namespace platform
