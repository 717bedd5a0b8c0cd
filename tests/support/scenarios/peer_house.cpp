/*
 * Turns a JSON description of a house, a walk and a hunt into an engine scene and a matching input
 * script. ParsePeerHouse checks the text and fills a PeerHouse, which the other two functions take
 * as their source. PeerHouseScene builds the boxes, patrol points, player, enemies and a dormant
 * session, borrowing the enemy figure and the camera's clips from the Greybox level.
 * PeerHouseWalkScript turns the player's path into timed axis lines. Objects refer to each other
 * by id, so the id strings used across the scene builder must agree.
 */
#include "scenarios/peer_house.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string_view>

#include "platform/scene/prefab_expander.h"

namespace creak::testing {

namespace {

using platform::Status;
using platform::Value;
using platform::Vec3;

// `where` is the path put before the key in messages: "enemy" and "fov" give "enemy.fov: expected
// a number".
Status ReadNumber(const Value& parent, std::string_view key, const std::string& where, double& out) {
  const Value* v = parent.Find(key);
  if (!v || !v->IsNumber()) return Status::Error(where + "." + std::string(key) + ": expected a number");
  out = v->AsNumber();
  if (!std::isfinite(out)) return Status::Error(where + "." + std::string(key) + ": not finite");
  return Status::Ok();
}

// `out` is written even on failure (0 when the number is missing), so callers must go by the
// status.
Status ReadFloat(const Value& parent, std::string_view key, const std::string& where, float& out) {
  double d = 0;
  Status s = ReadNumber(parent, key, where, d);
  out = static_cast<float>(d);
  return s;
}

// On an error `out` may already hold the components before the bad one.
Status ToVec3(const Value& v, const std::string& where, Vec3& out) {
  if (!v.IsArray() || v.Size() != 3) return Status::Error(where + ": expected [x, y, z]");
  float* f[3] = {&out.x, &out.y, &out.z};
  for (size_t i = 0; i < 3; ++i) {
    const Value& n = v.AsArray()[i];
    if (!n.IsNumber() || !std::isfinite(n.AsNumber())) return Status::Error(where + ": expected [x, y, z]");
    *f[i] = static_cast<float>(n.AsNumber());
  }
  return Status::Ok();
}

// Tells a missing key apart from a malformed vector, which ToVec3 reports under the same path.
Status ReadVec3(const Value& parent, std::string_view key, const std::string& where, Vec3& out) {
  const Value* v = parent.Find(key);
  if (!v) return Status::Error(where + "." + std::string(key) + ": missing");
  return ToVec3(*v, where + "." + std::string(key), out);
}

// Scene JSON points at another object as {"object": ID}.
Value Ref(const std::string& id) {
  Value r = Value::MakeObject();
  r.Set("object", id);
  return r;
}

Value Component(const char* type) {
  Value c = Value::MakeObject();
  c.Set("type", type);
  return c;
}

Value Object(const std::string& id, Vec3 position) {
  Value o = Value::MakeObject();
  o.Set("id", id);
  o.Set("position", position);
  return o;
}

// The objects of `root` and its descendants in `objects`, in file order.
std::vector<const Value*> Subtree(const Value::Array& objects, const std::string& root) {
  // The set grows during a single pass, so a descendant is found only when its parent stands
  // earlier in the list: "enemy" first, then a child of it, then that child's children.
  std::set<std::string> ids{root};
  std::vector<const Value*> out;
  for (const Value& o : objects) {
    const Value* id = o.Find("id");
    const Value* parent = o.Find("parent");
    if (!id || !id->IsString()) continue;
    if (id->AsString() == root || (parent && parent->IsString() && ids.count(parent->AsString()))) {
      ids.insert(id->AsString());
      // Points into `objects`, which must not change or go away while the result is in use.
      out.push_back(&o);
    }
  }
  return out;
}

// Rewrites every {"object": ID} (and "parent": ID) that names one of the
// copied objects to the copy's id.
void RenameReferences(Value& v, const std::function<std::string(const std::string&)>& rename) {
  if (v.IsArray()) {
    for (Value& item : v.AsArray()) RenameReferences(item, rename);
    return;
  }
  if (!v.IsObject()) return;
  // Only strings under these three keys are renamed, so a clip name that happens to equal an
  // object's id stays as it is. The object's own "id" changes along with the references to it,
  // which keeps a copy consistent within itself.
  for (auto& [key, member] : v.AsObject()) {
    if ((key == "object" || key == "parent" || key == "id") && member.IsString())
      member = Value(rename(member.AsString()));
    else
      RenameReferences(member, rename);
  }
}

// Gives the first component of that type, or null when there is none or the object has no
// component array. The pointer leads into `object`, so writing through it edits the object.
Value* FindComponent(Value& object, std::string_view type) {
  Value* components = nullptr;
  for (auto& [key, member] : object.AsObject())
    if (key == "components") components = &member;
  if (!components || !components->IsArray()) return nullptr;
  for (Value& c : components->AsArray()) {
    const Value* t = c.Find("type");
    if (t && t->IsString() && t->AsString() == type) return &c;
  }
  return nullptr;
}

const Value* FindObject(const Value::Array& objects, std::string_view id) {
  for (const Value& o : objects)
    if (const Value* v = o.Find("id"); v && v->IsString() && v->AsString() == id) return &o;
  return nullptr;
}

// Enemy k's place: the first at the house's enemy start, the others on a
// 0.8 m grid around it (offsets 0, 1, -1, 2, -2 cells on each axis).
Vec3 EnemyPlace(Vec3 start, int k) {
  static const int kOffsets[5] = {0, 1, -1, 2, -2};
  // The remainder picks the x offset and the quotient the z offset. k = 7 gives offsets -1 and 1,
  // so 0.8 m towards -X and 0.8 m towards +Z. k = 30 gives j = 5 on layer 1: x is 0 + 0.4 and z is
  // 0.8 + 0.4 = 1.2.
  const int j = k % 25;
  const float layer = static_cast<float>(k / 25);  // beyond 25, a second grid half a cell over
  return start + Vec3{0.8f * static_cast<float>(kOffsets[j % 5]) + 0.4f * layer, 0,
                      0.8f * static_cast<float>(kOffsets[j / 5]) + 0.4f * layer};
}

}  // namespace

Status ParsePeerHouse(const std::string& text, PeerHouse& out) {
  Value root;
  if (Status s = Value::ParseJson(text, root); !s.ok()) return s;
  if (!root.IsObject()) return Status::Error("the house file must hold an object");
  // Filled locally and moved to `out` at the very end, so a refused file leaves the caller's house
  // as it was.
  PeerHouse h;
  const Value* boxes = root.Find("boxes");
  if (!boxes || !boxes->IsArray()) return Status::Error("boxes: expected an array");
  for (size_t i = 0; i < boxes->Size(); ++i) {
    const Value& b = boxes->AsArray()[i];
    const std::string where = "boxes[" + std::to_string(i) + "]";
    PeerHouse::Box box;
    if (Status s = ReadVec3(b, "center", where, box.center); !s.ok()) return s;
    if (Status s = ReadVec3(b, "size", where, box.size); !s.ok()) return s;
    // A box without a kind counts as static; any other value is refused rather than built as
    // something it is not.
    const Value* kind = b.Find("kind");
    if (kind && !(kind->IsString() && kind->AsString() == "static"))
      return Status::Error(where + ".kind: only \"static\" boxes are built");
    h.boxes.push_back(box);
  }
  const Value* player = root.Find("player");
  const Value* enemy = root.Find("enemy");
  if (!player || !player->IsObject()) return Status::Error("player: expected an object");
  if (!enemy || !enemy->IsObject()) return Status::Error("enemy: expected an object");
  if (Status s = ReadVec3(*player, "start", "player", h.playerStart); !s.ok()) return s;
  if (Status s = ReadFloat(*player, "speed", "player", h.playerSpeed); !s.ok()) return s;
  const Value* path = player->Find("path");
  // The walk script needs at least two corners to make a leg.
  if (!path || !path->IsArray() || path->Size() < 2)
    return Status::Error("player.path: expected two corners or more");
  for (size_t i = 0; i < path->Size(); ++i) {
    Vec3 p;
    if (Status s = ToVec3(path->AsArray()[i], "player.path[" + std::to_string(i) + "]", p); !s.ok()) return s;
    h.playerPath.push_back(p);
  }
  if (Status s = ReadVec3(*enemy, "start", "enemy", h.enemyStart); !s.ok()) return s;
  if (Status s = ReadFloat(*enemy, "speed", "enemy", h.enemySpeed); !s.ok()) return s;
  if (Status s = ReadFloat(*enemy, "seeDistance", "enemy", h.enemySeeDistance); !s.ok()) return s;
  if (Status s = ReadFloat(*enemy, "fov", "enemy", h.enemyFov); !s.ok()) return s;
  double frames = 0;
  if (Status s = ReadNumber(root, "frames", "house", frames); !s.ok()) return s;
  if (Status s = ReadNumber(root, "dt", "house", h.dt); !s.ok()) return s;
  // Read as a double so that a fraction such as 1.5 is refused instead of cut to 1. The range
  // check comes before the cast, which keeps the value within an int.
  if (frames < 1 || frames > 1e7 || frames != std::floor(frames))
    return Status::Error("frames: 1 to 10000000");
  if (!(h.dt > 0 && h.dt <= 1)) return Status::Error("dt: above 0, at most 1 s");
  // PeerHouseWalkScript divides each leg's length by this speed, and its loop ends only because
  // time moves forward.
  if (!(h.playerSpeed > 0)) return Status::Error("player.speed: above 0");
  h.frames = static_cast<int>(frames);
  out = std::move(h);
  return Status::Ok();
}

// `scene` is assigned only at the end, so an error leaves it untouched.
Status PeerHouseScene(const PeerHouse& house, const Value& greybox, int enemies, Value& scene) {
  const Value* placed = greybox.Find("objects");
  if (!placed || !placed->IsArray()) return Status::Error("the Greybox level has no objects");
  // The level places its enemy, player and session from prefabs (read from
  // the assets); the figure is copied from the objects they expand to.
  platform::ExpandedObjects expanded;
  if (Status s = platform::ExpandPrefabs(*placed, "Greybox.json", expanded); !s.ok()) return s;
  // Gathers the expanded entries into one array that Subtree and FindObject can search. `figure`
  // and `objects` point into it, so it must be complete before they are taken and must live until
  // the scene is built.
  Value level = Value::MakeArray();
  for (const platform::ExpandedEntry& e : expanded.entries) level.Push(*e.json);
  const Value* objects = &level;
  const std::vector<const Value*> figure = Subtree(objects->AsArray(), "enemy");
  if (figure.empty()) return Status::Error("the Greybox level has no object \"enemy\"");
  // Zero is allowed and gives a house with only the player to walk it; the Greybox figure is still
  // required.
  if (enemies < 0 || enemies > 1000) return Status::Error("enemies: 0 to 1000");

  Value out = Value::MakeObject();
  out.Set("scene", "PeerHouse");
  if (const Value* settings = greybox.Find("settings")) out.Set("settings", *settings);
  Value list = Value::MakeArray();

  for (size_t i = 0; i < house.boxes.size(); ++i) {
    const PeerHouse::Box& b = house.boxes[i];
    // The size goes in as the object's scale, because neither the collider nor the mesh is given
    // one of its own.
    Value o = Object("box_" + std::to_string(i), b.center);
    o.Set("scale", b.size);
    Value components = Value::MakeArray();
    components.Push(Component("BoxCollider"));
    Value mesh = Component("MeshRenderer");
    mesh.Set("mesh", "box");
    mesh.Set("color", Value(Value::Array{0.55, 0.53, 0.5}));
    components.Push(mesh);
    o.Set("components", components);
    list.Push(o);
  }

  // Patrol: the enemy start and its mirror images across the house's axes.
  const Vec3 s = house.enemyStart;
  // The mirroring takes the house to be centred on the origin. A start at (3, 0.9, 5) gives (3, 0,
  // 5), (3, 0, -5), (-3, 0, -5) and (-3, 0, 5), a loop round the house at height 0.
  const Vec3 wayPoints[4] = {{s.x, 0, s.z}, {s.x, 0, -s.z}, {-s.x, 0, -s.z}, {-s.x, 0, s.z}};
  Value wayRefs = Value::MakeArray();
  for (int i = 0; i < 4; ++i) {
    const std::string id = "wp_" + std::to_string(i);
    list.Push(Object(id, wayPoints[i]));
    wayRefs.Push(Ref(id));
  }

  {
    Value p = Object("player", house.playerStart);
    p.Set("name", "Player");
    p.Set("tag", "Player");
    p.Set("layer", 9);
    Value components = Value::MakeArray();
    Value cc = Component("CharacterController");
    cc.Set("height", 1.8);
    cc.Set("radius", 0.3);
    cc.Set("stepOffset", 0.3);
    cc.Set("slopeLimit", 45);
    components.Push(cc);
    Value pc = Component("PlayerController");
    // This object is pushed last, with the session below; the two ids must stay the same.
    pc.Set("gameControll", Ref("session_game"));
    pc.Set("walkSpeed", house.playerSpeed);
    pc.Set("cameraTransform", Ref("player_camera"));
    pc.Set("cameraAnimation", Ref("player_camera"));
    // The camera's bob clips and their names, as the Greybox player has them.
    if (const Value* original = FindObject(objects->AsArray(), "player")) {
      // FindComponent wants a mutable object, so it searches a copy and the level stays unchanged.
      // Names the Greybox player lacks are left unset.
      Value greyboxPlayer = *original;
      if (const Value* gp = FindComponent(greyboxPlayer, "PlayerController"))
        for (const char* key : {"cameraHitAnimName", "cameraIdleAnimName", "cameraMoveAnimName"})
          if (const Value* v = gp->Find(key)) pc.Set(key, *v);
    }
    components.Push(pc);
    p.Set("components", components);
    list.Push(p);
    Value cam = Object("player_camera", {0, 0.7f, 0});
    cam.Set("parent", "player");
    Value camComponents = Value::MakeArray();
    // The clips come from the same level as the names set on the PlayerController above, so the
    // two match.
    if (const Value* original = FindObject(objects->AsArray(), "player_camera")) {
      Value greyboxCamera = *original;
      if (const Value* bob = FindComponent(greyboxCamera, "Animation")) camComponents.Push(*bob);
    }
    Value camera = Component("Camera");
    camera.Set("fieldOfView", 60);
    camComponents.Push(camera);
    cam.Set("components", camComponents);
    list.Push(cam);
    Value view = Object("player_view", {});  // what the bob clips move
    view.Set("name", "View");
    view.Set("parent", "player_camera");
    list.Push(view);
  }

  // The first-sight sting every enemy's firstSightEvent plays, once.
  if (const Value* sting = FindObject(objects->AsArray(), "sting"); sting && enemies > 0) list.Push(*sting);

  for (int k = 0; k < enemies; ++k) {
    // Each enemy is a full copy of the figure under its own prefix: for k = 2, "enemy" becomes
    // "e2_enemy".
    const std::string prefix = "e" + std::to_string(k) + "_";
    std::set<std::string> ids;
    for (const Value* o : figure) ids.insert(o->Find("id")->AsString());
    // Ids outside the figure pass through unchanged, so those references still lead to objects
    // that all the copies share.
    auto rename = [&](const std::string& id) { return ids.count(id) ? prefix + id : id; };
    for (const Value* original : figure) {
      // Edits go to a fresh copy, so the next enemy starts again from the level's original.
      Value o = *original;
      RenameReferences(o, rename);
      // Tested after the renaming, hence the prefix. Only the root is placed and tuned; its
      // descendants hang from it by "parent" and keep their own positions.
      if (o.Find("id")->AsString() == prefix + "enemy") {
        o.Set("position", EnemyPlace(house.enemyStart, k));
        o.Set("rotation", Vec3{0, 0, 0});
        if (Value* agent = FindComponent(o, "NavMeshAgent")) {
          agent->Set("speed", house.enemySpeed);
          // It closes in to arm's length (the level's catch distance) and
          // no nearer, so the chase never shoves the player off the walk.
          agent->Set("stoppingDistance", 1.2);
        }
        // Unlike the NavMeshAgent, this component is required: without it the copy would have no
        // player to hunt and no patrol.
        Value* enemy = FindComponent(o, "Enemy");
        if (!enemy) return Status::Error("the Greybox enemy has no Enemy component");
        enemy->Set("player", Ref("player"));
        enemy->Set("wayPoints", wayRefs);
        enemy->Set("seeDistance", house.enemySeeDistance);
        // The file gives the full angle and the component gets half of it: 90 becomes {0, 45}.
        enemy->Set("enemyFOV", platform::Vec2{0, house.enemyFov * 0.5f});
        enemy->Set("walkSpeed", house.enemySpeed);
        enemy->Set("catchDistance", 0);
      }
      list.Push(o);
    }
  }

  // The player's session reference must name a session; this one never
  // runs (its object is inactive), so the walk and the hunt are all there is.
  {
    Value session = Object("session", {});
    session.Set("active", false);
    list.Push(session);
    // Adds an object with a single component under the inactive "session", so that it stays
    // dormant too.
    auto child = [&](const std::string& id, Value component) {
      Value o = Object(id, {});
      o.Set("parent", "session");
      Value components = Value::MakeArray();
      components.Push(std::move(component));
      o.Set("components", components);
      list.Push(o);
    };
    child("session_inventory", Component("Inventory"));
    child("session_audio", Component("AudioSource"));
    child("session_anim", Component("Animation"));
    child("session_slider", Component("Slider"));
    // The session's enemy is this dormant one and not a hunting copy, so the reference resolves
    // even with zero enemies.
    Value standIn = Component("Enemy");
    standIn.Set("player", Ref("player"));
    standIn.Set("head", Ref("session"));
    child("session_enemy", standIn);
    // References that need a certain component go to the child carrying it (audio, animation or
    // slider); the rest name the session object itself, which is enough for them to point at
    // something.
    Value game = Component("GameControll");
    game.Set("player", Ref("player"));
    game.Set("inventory", Ref("session_inventory"));
    game.Set("enemy", Ref("session_enemy"));
    for (const char* key :
         {"playerSpawnPoint", "enemySpawnPoint", "gameControllPanel", "pausePanel", "gameOverPanel",
          "gameWinPanel", "btnAds", "zumbleworth_chapter_1", "zumbleworth_chapter_2"})
      game.Set(key, Ref("session"));
    game.Set("dangerAmbient", Ref("session_audio"));
    for (const char* key : {"fadeScreen", "bloodScreen", "lifesCountScreen"})
      game.Set(key, Ref("session_anim"));
    for (const char* key : {"volumeSlider", "sensitivitySlider"}) game.Set(key, Ref("session_slider"));
    child("session_game", game);
  }

  out.Set("objects", list);
  scene = std::move(out);
  return Status::Ok();
}

std::string PeerHouseWalkScript(const PeerHouse& house) {
  std::string script =
      "# The peer house walk: the player faces +Z, so Horizontal moves along X and\n"
      "# Vertical along Z; each leg of the square runs at the house's speed.\n";
  // Simulated length of the run: 600 frames of 1/60 s make 10 s.
  const double total = house.frames * house.dt;
  const size_t n = house.playerPath.size();
  double t = 0;
  char line[160];
  // The path is closed and repeats until the time is used up. With four corners, leg 3 runs from
  // corner 3 back to corner 0 and leg 4 is leg 0 again.
  for (size_t leg = 0; t < total; ++leg) {
    const Vec3 from = house.playerPath[leg % n], to = house.playerPath[(leg + 1) % n];
    const Vec3 d = to - from;
    // Measured on the ground plane; a height difference between corners adds no walking time.
    const double length = std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.z) * d.z);
    // A leg without length has no direction, and normalising it would divide by zero.
    if (length <= 0) {
      // Time does not move on such a leg, so without this exit a path with no length at all would
      // loop for ever.
      if (leg > 4 * n) break;  // a path of one repeated corner
      continue;
    }
    // The axes carry the unit direction and time carries the distance. From (0, 0) to (3, 4) at
    // speed 2.5 the length is 5, the axes are 0.6 and 0.8, and the next leg starts 2 s later.
    std::snprintf(line, sizeof line, "%.6f axis Horizontal %.6f\n%.6f axis Vertical %.6f\n", t, d.x / length,
                  t, d.z / length);
    script += line;
    t += length / house.playerSpeed;
  }
  // Releases both axes at the end of the run. The loop checks only when a leg starts, so the last
  // one may be cut short here.
  std::snprintf(line, sizeof line, "%.6f axis Horizontal 0\n%.6f axis Vertical 0\n", total, total);
  script += line;
  return script;
}

}  // namespace creak::testing
