#include "platform/scene/scene_loader.h"

#include <map>
#include <set>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/type_registry.h"

namespace platform {

namespace {

class BuildContext : public LoadContext {
 public:
  std::map<std::string, GameObject*, std::less<>> byId;
  GameObject* FindObject(std::string_view id) const override {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
  }
};

struct Where {
  const std::string& file;
  std::string object;
  std::string component;
  std::string field;
  Status Fail(const std::string& message) const {
    std::string s = file;
    if (!object.empty()) s += ": object \"" + object + "\"";
    if (!component.empty()) s += ", component " + component;
    if (!field.empty()) s += ", field \"" + field + "\"";
    return Status::Error(s + ": " + message);
  }
};

Status ReadVec3(const Value& v, Vec3& out) { return FieldCodec<Vec3>::Read(v, out, nullptr); }

// Transform keys shared by objects and a "Transform" component entry.
bool ApplyTransformKey(const std::string& key, const Value& v, GameObject& obj, Status& status) {
  Vec3 vec;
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

}  // namespace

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
      built.settings = v;
    } else if (k == "objects") {
      if (!v.IsArray()) return where.Fail("\"objects\" must be an array");
      objects = &v;
    } else {
      return where.Fail("unknown key \"" + k + "\"");
    }
  }
  if (!objects) return where.Fail("no \"objects\" array");

  BuildContext ctx;
  struct Entry {
    const Value* json;
    GameObject* obj;
    std::string parent;
    std::vector<std::pair<const Value*, Component*>> components;
  };
  std::vector<Entry> entries;

  // Pass 1: objects and their own keys.
  for (size_t i = 0; i < objects->Size(); ++i) {
    const Value& o = objects->AsArray()[i];
    where.object = "#" + std::to_string(i);
    if (!o.IsObject()) return where.Fail("an object entry must be a JSON object");
    const Value* id = o.Find("id");
    if (!id || !id->IsString() || id->AsString().empty()) return where.Fail("every object needs an \"id\" text");
    where.object = id->AsString();
    if (ctx.byId.count(id->AsString())) return where.Fail("duplicate id");
    auto obj = std::make_unique<GameObject>(engine, id->AsString());
    obj->SetSceneId(id->AsString());
    Entry e{&o, obj.get(), "", {}};
    for (const auto& [k, v] : o.AsObject()) {
      where.field = k;
      Status s = Status::Ok();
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
    built.objects.push_back(std::move(obj));
  }

  // Pass 2: parents (any order in the file), refusing cycles.
  for (auto& e : entries) {
    if (e.parent.empty()) continue;
    where.object = e.obj->sceneId();
    where.field = "parent";
    GameObject* parent = ctx.FindObject(e.parent);
    if (!parent) return where.Fail("no object with id \"" + e.parent + "\"");
    if (!e.obj->transform().SetParent(&parent->transform(), false)) return where.Fail("parent chain forms a loop");
  }
  where.field.clear();

  // Pass 3: construct every component, so references can name them.
  const TypeRegistry& registry = TypeRegistry::Global();
  for (auto& e : entries) {
    where.object = e.obj->sceneId();
    const Value* comps = e.json->Find("components");
    if (!comps) continue;
    if (!comps->IsArray()) return where.Fail("\"components\" must be an array");
    for (const auto& c : comps->AsArray()) {
      where.component.clear();
      if (!c.IsObject()) return where.Fail("a component entry must be an object");
      const Value* type = c.Find("type");
      if (!type || !type->IsString()) return where.Fail("a component entry needs a \"type\" text");
      where.component = type->AsString();
      if (type->AsString() == "Transform") {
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
    for (auto& [json, comp] : e.components) {
      where.component = json->Find("type")->AsString();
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
        if (!f && k == "enabled") {
          // Every component can start disabled.
          if (!v.IsBool()) return where.Fail("expected a boolean");
          comp->SetEnabled(v.AsBool());
          continue;
        }
        if (!f) return where.Fail("unknown field");
        if (f->readOnly || !f->set) return where.Fail("run-time state, not a designer field");
        Status s = f->set(*comp, v, &ctx);
        if (!s.ok()) return where.Fail(s.message());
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
