/*
 * Turns the JSON text of a scene into live game objects with their parents, components and field
 * values. BuildScene parses the text, has the prefab placements expanded into one flat list, and
 * then walks that list in passes: objects, parents, components, fields. Each pass depends on the
 * one before, because parents and references may name objects that stand later in the file. One
 * Where record is updated along the way, so that a refusal at any depth can say which object,
 * component and field it concerns. The first refusal ends the build.
 */
#include "platform/scene/scene_loader.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/message_text.h"
#include "platform/core/number_check.h"
#include "platform/core/type_registry.h"
#include "platform/scene/prefab_expander.h"

namespace platform {

namespace {

// Resolves object ids for the field setters of pass 4. It is filled in pass 1 and doesn't own the
// objects; BuiltScene does.
class BuildContext : public LoadContext {
 public:
  // The transparent comparator lets FindObject search with a string_view without building a string
  // first.
  std::map<std::string, GameObject*, std::less<>> byId;
  GameObject* FindObject(std::string_view id) const override {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
  }
};

// A type name as written when it is a plain name, else quoted and cut.
std::string TypeNameForMessage(const std::string& name) {
  // The loop takes unsigned char because std::isalnum is undefined for negative values, which
  // bytes outside ASCII could give as plain char.
  bool plain = name.size() <= kMessageTextLimit;
  for (unsigned char c : name) plain = plain && (std::isalnum(c) || c == '_');
  return plain ? name : QuoteForMessage(name);
}

// The place in the scene a message is about. Empty parts are left out of the text, so a field that
// no longer applies must be cleared before the next Fail. `file` is a reference, so the label must
// outlive this.
struct Where {
  const std::string& file;
  std::string object;
  std::string component;
  std::string field;
  const PlacedOrigin* origin = nullptr;  // set for an object placed from a prefab
  int componentIndex = -1;               // index in the object's "components"; -1: its own keys
  Status Fail(const std::string& message) const {
    std::string s = file;
    if (!object.empty()) s += ": object " + (object[0] == '#' ? object : QuoteForMessage(object));
    if (!component.empty()) s += ", component " + TypeNameForMessage(component);
    if (!field.empty()) s += ", field " + QuoteForMessage(field);
    s += ": " + message;
    // Without a component the note is looked up with -1, the object's own keys, whatever
    // componentIndex still holds.
    if (origin) s += " (" + origin->NoteFor(component.empty() ? -1 : componentIndex, field) + ")";
    return Status::Error(s);
  }
};

Status ReadVec3(const Value& v, Vec3& out) { return FieldCodec<Vec3>::Read(v, out, nullptr); }

// Transform keys shared by objects and a "Transform" component entry.
bool ApplyTransformKey(const std::string& key, const Value& v, GameObject& obj, Status& status) {
  Vec3 vec;
  // The return value says only whether the key is a transform key. A value that can't be read
  // still returns true, with the error in `status` and the object unchanged, so callers must check
  // both.
  if (key == "position") {
    status = ReadVec3(v, vec);
    if (status.ok()) obj.transform().SetLocalPosition(vec);
    return true;
  }
  if (key == "rotation") {
    status = ReadVec3(v, vec);
    if (status.ok()) obj.transform().SetLocalEulerAngles(vec);
    return true;
  }
  if (key == "scale") {
    status = ReadVec3(v, vec);
    if (status.ok()) obj.transform().SetLocalScale(vec);
    return true;
  }
  return false;
}

// Scene settings may hold any JSON, but every number in them must be a
// finite float: the engine reads them as floats.
Status CheckSettingNumbers(const Value& settings, std::string& where) {
  // An explicit stack instead of recursion, so deep nesting can't exhaust the call stack. Each
  // item carries its path: in {"a": [1, 2]} the second number is `settings.a[1]`.
  std::vector<std::pair<const Value*, std::string>> pending{{&settings, "settings"}};
  while (!pending.empty()) {
    // The item is moved out before the pop, since the pushes below may reallocate the vector.
    auto [v, path] = std::move(pending.back());
    pending.pop_back();
    if (v->IsNumber()) {
      float f;
      Status s = ReadFiniteFloat(*v, f);
      if (!s.ok()) {
        where = path;
        return s;
      }
    } else if (v->IsArray()) {
      for (size_t i = 0; i < v->Size(); ++i)
        pending.emplace_back(&v->AsArray()[i], path + "[" + std::to_string(i) + "]");
    } else if (v->IsObject()) {
      for (const auto& [k, e] : v->AsObject()) pending.emplace_back(&e, path + "." + k);
    }
  }
  return Status::Ok();
}

// Sets every parent in time linear in the number of objects: a parent
// chain is checked for loops once, and objects are attached deepest first,
// so no attach walks a chain that is already long.
Status AttachParents(std::vector<GameObject*>& objects, std::vector<GameObject*>& parents,
                     std::string& failedId) {
  const size_t n = objects.size();
  std::map<GameObject*, size_t> index;
  for (size_t i = 0; i < n; ++i) index[objects[i]] = i;
  std::vector<size_t> depth(n, 0);
  std::vector<char> state(n, 0);  // 0 unseen, 1 on the current path, 2 done
  std::vector<size_t> path;
  for (size_t start = 0; start < n; ++start) {
    path.clear();
    size_t i = start;
    bool reachedRoot = false;
    while (state[i] != 2) {
      // A finished walk leaves all its objects at 2, so meeting a 1 means this walk has come back
      // to itself. The id reported is where the walk began, which may only lead into the loop and
      // not be part of it.
      if (state[i] == 1) {
        failedId = objects[start]->sceneId();
        return Status::Error("parent chain forms a loop");
      }
      state[i] = 1;
      path.push_back(i);
      if (!parents[i]) {
        reachedRoot = true;
        break;
      }
      // Every non-null parent must be in `objects`: operator[] would silently give index 0 for one
      // that isn't.
      i = index[parents[i]];
    }
    // The path is numbered from its top end down. With a under b under root c, a walk from a gives
    // c 0, b 1, a 2; a later walk from another child of b stops at b, already done, and starts at
    // 1 + 1 = 2. For a start that is already done the path is empty and `d` goes unused.
    size_t d = reachedRoot ? 0 : depth[i] + 1;
    for (size_t k = path.size(); k-- > 0; ++d) {
      depth[path[k]] = d;
      state[path[k]] = 2;
    }
  }
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  // Descending depth means a parent is still unattached itself when its children join it. The
  // stable sort keeps file order among objects of equal depth.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return depth[a] > depth[b]; });
  for (size_t i : order)
    if (parents[i] && !objects[i]->transform().SetParent(&parents[i]->transform(), false)) {
      failedId = objects[i]->sceneId();
      return Status::Error("parent chain forms a loop");
    }
  return Status::Ok();
}

}  // namespace

// Builds into a local BuiltScene and moves it to `out` only at the very end, so a refusal leaves
// `out` untouched and the objects made so far are destroyed with the local.
Status BuildScene(Engine& engine, std::string_view jsonText, const std::string& label, BuiltScene& out) {
  Where where{label, "", "", ""};
  Value root;
  Status parsed = Value::ParseJson(jsonText, root);
  if (!parsed.ok()) return where.Fail("not a readable scene file: " + parsed.message());
  if (!root.IsObject()) return where.Fail("a scene file holds one JSON object");

  const Value* objects = nullptr;
  BuiltScene built;
  for (const auto& [k, v] : root.AsObject()) {
    if (k == "scene") {
      if (!v.IsString()) return where.Fail("\"scene\" must be a text");
      built.name = v.AsString();
    } else if (k == "settings") {
      if (!v.IsObject()) return where.Fail("\"settings\" must be an object");
      std::string at;
      if (Status s = CheckSettingNumbers(v, at); !s.ok())
        return where.Fail(QuoteForMessage(at) + ": " + s.message());
      built.settings = v;
    } else if (k == "objects") {
      if (!v.IsArray()) return where.Fail("\"objects\" must be an array");
      // Only remembered here; it points into `root`, which therefore has to live until the last
      // pass has read the entries.
      objects = &v;
    } else {
      return where.Fail("unknown key " + QuoteForMessage(k));
    }
  }
  if (!objects) return where.Fail("no \"objects\" array");
  ExpandedObjects expanded;
  // Returned as it is, without where.Fail, because the expander gets the label and names the scene
  // itself.
  if (Status s = ExpandPrefabs(*objects, label, expanded); !s.ok()) return s;

  BuildContext ctx;
  struct Entry {
    const Value* json;
    const PlacedOrigin* origin;
    GameObject* obj;
    std::string parent;
    std::vector<std::pair<const Value*, Component*>> components;
  };
  std::vector<Entry> entries;

  // Pass 1: objects and their own keys.
  for (const ExpandedEntry& entry : expanded.entries) {
    const Value& o = *entry.json;
    where.object = "#" + std::to_string(entry.fileIndex);
    where.origin = entry.origin;
    if (!o.IsObject()) return where.Fail("an object entry must be a JSON object");
    const Value* id = o.Find("id");
    if (!id || !id->IsString() || id->AsString().empty())
      return where.Fail("every object needs an \"id\" text");
    where.object = id->AsString();
    // Checked after expansion, so a placed id such as `bed_1/frame` also collides with a plain
    // entry that spells out the same id.
    if (ctx.byId.count(id->AsString())) return where.Fail("duplicate id");
    auto obj = std::make_unique<GameObject>(engine, id->AsString());
    obj->SetSceneId(id->AsString());
    Entry e{&o, entry.origin, obj.get(), "", {}};
    for (const auto& [k, v] : o.AsObject()) {
      where.field = k;
      Status s = Status::Ok();
      // The id was handled above; components wait for passes 3 and 4.
      if (k == "id" || k == "components") continue;
      if (k == "name") {
        if (!v.IsString()) return where.Fail("expected a text");
        obj->SetName(v.AsString());
      } else if (k == "tag") {
        if (!v.IsString()) return where.Fail("expected a text");
        obj->SetTag(v.AsString());
      } else if (k == "layer") {
        if (!v.IsInt() || v.AsInt() < 0 || v.AsInt() > 31) return where.Fail("expected a layer number 0..31");
        obj->SetLayer(static_cast<int>(v.AsInt()));
      } else if (k == "active") {
        if (!v.IsBool()) return where.Fail("expected a boolean");
        obj->SetActive(v.AsBool());
      } else if (k == "parent") {
        if (!v.IsString()) return where.Fail("expected an object id");
        e.parent = v.AsString();
      } else if (ApplyTransformKey(k, v, *obj, s)) {
        if (!s.ok()) return where.Fail(s.message());
      } else {
        return where.Fail("unknown key");
      }
    }
    where.field.clear();
    ctx.byId[obj->sceneId()] = obj.get();
    entries.push_back(std::move(e));
    // Moving the unique_ptr doesn't move the object, so the raw pointers in `ctx` and `entries`
    // stay valid.
    built.objects.push_back(std::move(obj));
  }

  // Pass 2: parents (any order in the file), refusing cycles.
  std::vector<GameObject*> children, parents;
  for (auto& e : entries) {
    children.push_back(e.obj);
    // Pushed before the check below, so that `children` and `parents` keep matching indexes for
    // objects without a parent. An empty "parent" text counts as none.
    parents.push_back(nullptr);
    if (e.parent.empty()) continue;
    where.object = e.obj->sceneId();
    where.origin = e.origin;
    where.field = "parent";
    GameObject* parent = ctx.FindObject(e.parent);
    if (!parent) return where.Fail("no object with id " + QuoteForMessage(e.parent));
    parents.back() = parent;
  }
  {
    std::string failedId;
    if (Status s = AttachParents(children, parents, failedId); !s.ok()) {
      where.object = failedId;
      where.origin = nullptr;
      where.field = "parent";
      return where.Fail(s.message());
    }
  }
  where.field.clear();

  // Pass 3: construct every component, so references can name them.
  const TypeRegistry& registry = TypeRegistry::Global();
  for (auto& e : entries) {
    where.object = e.obj->sceneId();
    where.origin = e.origin;
    where.componentIndex = -1;
    const Value* comps = e.json->Find("components");
    if (!comps) continue;
    if (!comps->IsArray()) return where.Fail("\"components\" must be an array");
    for (const auto& c : comps->AsArray()) {
      where.component.clear();
      // Counted before any check and for Transform entries too, so it stays the index in the JSON
      // array, which the override notes are matched by.
      ++where.componentIndex;
      if (!c.IsObject()) return where.Fail("a component entry must be an object");
      const Value* type = c.Find("type");
      if (!type || !type->IsString()) return where.Fail("a component entry needs a \"type\" text");
      where.component = type->AsString();
      if (type->AsString() == "Transform") {
        // A Transform entry creates nothing, as the object already has its transform. The null
        // pointer tells pass 4 to apply the keys to that one, where they replace a position,
        // rotation or scale set by the object's own keys in pass 1.
        e.components.emplace_back(&c, nullptr);
        continue;
      }
      const TypeInfo* info = registry.Find(type->AsString());
      if (!info) return where.Fail("unknown component type");
      if (!info->create) return where.Fail("abstract type; use one of its concrete types");
      std::unique_ptr<Component> comp = info->create();
      e.components.emplace_back(&c, e.obj->Attach(std::move(comp)));
    }
    where.component.clear();
  }

  // Pass 4: designer fields and references.
  for (auto& e : entries) {
    where.object = e.obj->sceneId();
    where.origin = e.origin;
    where.componentIndex = -1;
    for (auto& [json, comp] : e.components) {
      where.component = json->Find("type")->AsString();
      ++where.componentIndex;
      std::set<std::string> seen;
      for (const auto& [k, v] : json->AsObject()) {
        if (k == "type") continue;
        where.field = k;
        if (!comp) {
          Status s = Status::Ok();
          if (!ApplyTransformKey(k, v, *e.obj, s)) return where.Fail("unknown field");
          if (!s.ok()) return where.Fail(s.message());
          continue;
        }
        const FieldInfo* f = comp->typeInfo()->FindField(k);
        // Reached only if the type has no field of its own called "enabled"; such a field would
        // take precedence.
        if (!f && k == "enabled") {
          // Every component can start disabled.
          if (!v.IsBool()) return where.Fail("expected a boolean");
          comp->SetEnabled(v.AsBool());
          continue;
        }
        if (!f) return where.Fail("unknown field");
        if (f->readOnly || !f->set) return where.Fail("run-time state, not a designer field");
        // `ctx` knows every object by now and all components are attached, so a reference may
        // point forward in the file.
        Status s = f->set(*comp, v, &ctx);
        if (!s.ok()) return where.Fail(s.message());
        // A null value is still handed to the setter but doesn't count as given, so a required
        // field set to null is refused below just like a missing one.
        if (!v.IsNull()) seen.insert(k);
      }
      where.field.clear();
      if (comp)
        for (const auto& f : comp->typeInfo()->fields)
          if (f.required && !seen.count(f.name)) {
            where.field = f.name;
            return where.Fail("missing required reference");
          }
    }
    where.component.clear();
  }

  out = std::move(built);
  return Status::Ok();
}

}  // namespace platform
