#pragma once
// A small level for session, player and hide-place tests: a floor, the
// player with its camera, an enemy, the session controller and every
// overlay and panel it needs, with short clips of known lengths. Tests
// change fields or add objects before loading it.
//
//   LevelScene level;                     // the JSON tree
//   level.Set("game", "GameControll", "lifeCount", 1);
//   level.Add(R"({"id": "wall", ...})");
//   TestEngine t; t.Load(level.Json());
//
// Ids: game, player (tag "Player", at the spawn), player_camera, floor,
// player_spawn (0, 0.91, 0), enemy_spawn (0, 0.9, 8), enemy (tag "Enemy") with
// enemy_head, danger, ui, fade_screen, blood_screen, lives_screen with
// lives_text, controls_panel, pause_panel, game_over_panel, win_panel,
// volume_slider, sensitivity_slider, btn_ads, promo_1, promo_2, image_stand,
// image_crouch, image_unhide, drop_button, items.
//
// Clip lengths: fade_screen "Fade" 1 s, "FadeOut" 1 s, "FadeIn" 1.5 s;
// blood_screen "BloodPulse" (loop) 1 s, "BloodFade" 1 s; lives_screen
// "LifesCount" 3 s; player_camera "Idle" (loop) 2 s, "Walk" (loop) 1 s with
// a FootStepPlay event at 0.5 s, "Hit" 0.5 s, "BedHit" 0.5 s.
// The player's origin is its standing capsule's centre: normal height 1.8,
// crouched 1.0, radius 0.3; camera at 0.7 standing and -0.1 crouched.
// A mistake in the JSON a test passes throws (a test failure that names it),
// so benchmarks and fuzz targets can build levels with it too.

#include <stdexcept>
#include <string>

#include "platform/core/value.h"

namespace creak::testing {

class LevelScene {
 public:
  LevelScene() {
    platform::Status s = platform::Value::ParseJson(kBase, scene_);
    Check(s.ok(), s.message());
  }

  /// The scene as JSON text.
  std::string Json() const { return scene_.ToJson(); }

  /// Adds an object given as JSON text.
  void Add(const std::string& objectJson) {
    platform::Value v;
    platform::Status s = platform::Value::ParseJson(objectJson, v);
    Check(s.ok(), s.message() + " in " + objectJson);
    Objects().Push(std::move(v));
  }

  /// Sets `field` of the first component of type `type` on object `id`
  /// (a null value removes the field).
  void Set(const std::string& id, const std::string& type, const std::string& field, platform::Value value) {
    platform::Value* c = Component(id, type);
    Check(c != nullptr, "no component " + id + "." + type);
    platform::Value::Object& members = c->AsObject();
    for (auto it = members.begin(); it != members.end(); ++it)
      if (it->first == field) {
        if (value.IsNull())
          members.erase(it);
        else
          it->second = std::move(value);
        return;
      }
    if (!value.IsNull()) c->Set(field, std::move(value));
  }

  /// Appends a component given as JSON text to object `id`.
  void AddComponent(const std::string& id, const std::string& componentJson) {
    platform::Value* o = Object(id);
    Check(o != nullptr, "no object " + id);
    platform::Value c = Parse(componentJson);
    for (auto& [k, comps] : o->AsObject())
      if (k == "components") {
        comps.Push(std::move(c));
        return;
      }
    platform::Value comps = platform::Value::MakeArray();
    comps.Push(std::move(c));
    o->Set("components", std::move(comps));
  }

  /// Sets an object key ("position", "active", ...).
  void SetObjectKey(const std::string& id, const std::string& key, platform::Value value) {
    platform::Value* o = Object(id);
    Check(o != nullptr, "no object " + id);
    o->Set(key, std::move(value));
  }

  /// Parses a JSON value (for fields that take arrays or references).
  static platform::Value Parse(const std::string& json) {
    platform::Value v;
    platform::Status s = platform::Value::ParseJson(json, v);
    Check(s.ok(), s.message() + " in " + json);
    return v;
  }

 private:
  static void Check(bool ok, const std::string& what) {
    if (!ok) throw std::invalid_argument("test level: " + what);
  }
  platform::Value& Objects() {
    for (auto& [k, v] : scene_.AsObject())
      if (k == "objects") return v;
    return scene_;
  }
  platform::Value* Object(const std::string& id) {
    for (auto& o : Objects().AsArray())
      if (const platform::Value* i = o.Find("id"); i && i->IsString() && i->AsString() == id) return &o;
    return nullptr;
  }
  platform::Value* Component(const std::string& id, const std::string& type) {
    platform::Value* o = Object(id);
    if (!o) return nullptr;
    for (auto& [k, comps] : o->AsObject())
      if (k == "components")
        for (auto& c : comps.AsArray())
          if (const platform::Value* t = c.Find("type"); t && t->AsString() == type) return &c;
    return nullptr;
  }

  platform::Value scene_;

  static constexpr const char* kBase = R"JSON({
  "scene": "TestLevel",
  "objects": [
    { "id": "floor", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider", "size": [40, 1, 40] } ] },
    { "id": "player_spawn", "position": [0, 0.91, 0] },
    { "id": "enemy_spawn", "position": [0, 0.9, 8], "rotation": [0, 180, 0] },
    { "id": "game", "name": "GameControll",
      "components": [ { "type": "GameControll",
        "lifeCount": 3,
        "player": { "object": "player" },
        "inventory": { "object": "player" },
        "enemy": { "object": "enemy" },
        "playerSpawnPoint": { "object": "player_spawn" },
        "enemySpawnPoint": { "object": "enemy_spawn" },
        "dangerAmbient": { "object": "danger" },
        "fadeScreen": { "object": "fade_screen" },
        "bloodScreen": { "object": "blood_screen" },
        "lifesCountScreen": { "object": "lives_screen" },
        "bloodPulsingAnimName": "BloodPulse", "bloodFadeAnimName": "BloodFade",
        "fadeOutAnimName": "FadeOut", "fadeInAnimName": "FadeIn",
        "gameControllPanel": { "object": "controls_panel" },
        "pausePanel": { "object": "pause_panel" },
        "gameOverPanel": { "object": "game_over_panel" },
        "gameWinPanel": { "object": "win_panel" },
        "volumeSlider": { "object": "volume_slider" },
        "sensitivitySlider": { "object": "sensitivity_slider" },
        "btnAds": { "object": "btn_ads" },
        "zumbleworth_chapter_1": { "object": "promo_1" },
        "zumbleworth_chapter_2": { "object": "promo_2" } } ] },
    { "id": "items", "components": [ { "type": "ItemsDatabase", "Items": [
        { "name": "Key", "id": 1, "handPosID": 0 },
        { "name": "Hammer", "id": 2, "handPosID": 1 } ] } ] },
    { "id": "player", "name": "Player", "tag": "Player", "layer": 9, "position": [0, 0.91, 0],
      "components": [
        { "type": "CharacterController", "height": 1.8, "radius": 0.3, "stepOffset": 0.3 },
        { "type": "AudioSource", "playOnAwake": false },
        { "type": "Inventory", "database": { "object": "items" },
          "handsPos": [ { "object": "hand_0" }, { "object": "hand_1" } ],
          "itemCameraLayerID": 10, "itemLayerID": 8, "DropButton": { "object": "drop_button" } },
        { "type": "PlayerController",
          "gameControll": { "object": "game" },
          "walkSpeed": 3, "crouchSpeed": 1.5,
          "cameraTransform": { "object": "player_camera" },
          "cameraAnimation": { "object": "player_camera" },
          "cameraHitAnimName": "Hit", "cameraIdleAnimName": "Idle", "cameraMoveAnimName": "Walk",
          "normalHeight": 1.8, "crouchHeight": 1.0,
          "cameraNormalOffset": 0.7, "cameraCrouchOffset": -0.1,
          "obstacleLayers": [0],
          "legsFixTime": 2,
          "imageStand": { "object": "image_stand" },
          "imageCrouch": { "object": "image_crouch" },
          "imageExitHidePlace": { "object": "image_unhide" },
          "footSteps": ["footstep_0", "footstep_1", "footstep_2", "footstep_3"],
          "legBreakSound": "leg_break" } ] },
    { "id": "player_camera", "parent": "player", "position": [0, 0.7, 0],
      "components": [ { "type": "Animation", "clips": [
        { "name": "Idle", "wrap": "loop", "length": 2 },
        { "name": "Walk", "wrap": "loop", "length": 1, "events": [ { "time": 0.5, "method": "FootStepPlay" } ] },
        { "name": "Hit", "length": 0.5 },
        { "name": "BedHit", "length": 0.5 } ] } ] },
    { "id": "hand_0", "parent": "player_camera", "position": [0.3, -0.3, 0.5],
      "components": [ { "type": "Animation", "clips": [ { "name": "Use", "length": 0.5 } ] } ] },
    { "id": "hand_1", "parent": "player_camera", "position": [-0.3, -0.3, 0.5], "rotation": [0, 0, 30],
      "components": [ { "type": "Animation", "clips": [ { "name": "Use", "length": 0.5 } ] } ] },
    { "id": "enemy", "name": "Enemy", "tag": "Enemy", "position": [0, 0.9, 8],
      "components": [ { "type": "Enemy", "player": { "object": "player" }, "head": { "object": "enemy_head" } } ] },
    { "id": "enemy_head", "parent": "enemy", "position": [0, 0.7, 0] },
    { "id": "danger", "components": [
        { "type": "AudioSource", "clip": "danger_ambient", "loop": true, "volume": 0 } ] },
    { "id": "ui", "components": [ { "type": "Canvas" } ] },
    { "id": "fade_screen", "parent": "ui", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "Image", "color": [0, 0, 0, 0], "raycastTarget": false },
        { "type": "Animation", "clips": [
          { "name": "Fade", "length": 1, "tracks": [ { "property": "Image.color.a", "keys": [[0, 1], [1, 0]] } ] },
          { "name": "FadeOut", "length": 1, "tracks": [ { "property": "Image.color.a", "keys": [[0, 1], [1, 0]] } ] },
          { "name": "FadeIn", "length": 1.5, "tracks": [ { "property": "Image.color.a", "keys": [[0, 0], [1.5, 1]] } ] } ] } ] },
    { "id": "blood_screen", "parent": "ui", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "Image", "color": [0.5, 0, 0, 0], "raycastTarget": false },
        { "type": "Animation", "clips": [
          { "name": "BloodPulse", "wrap": "loop", "length": 1,
            "tracks": [ { "property": "Image.color.a", "keys": [[0, 0.2], [0.5, 0.5], [1, 0.2]] } ] },
          { "name": "BloodFade", "length": 1, "tracks": [ { "property": "Image.color.a", "keys": [[0, 0.5], [1, 0]] } ] } ] } ] },
    { "id": "lives_screen", "parent": "ui", "active": false, "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "Animation", "clips": [ { "name": "LifesCount", "length": 3 } ] } ] },
    { "id": "lives_text", "parent": "lives_screen", "components": [
        { "type": "RectTransform" }, { "type": "Text", "text": "?" } ] },
    { "id": "controls_panel", "parent": "ui", "components": [ { "type": "RectTransform" } ] },
    { "id": "image_stand", "parent": "controls_panel", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
    { "id": "image_crouch", "parent": "controls_panel", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
    { "id": "image_unhide", "parent": "controls_panel", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
    { "id": "drop_button", "parent": "controls_panel", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
    { "id": "pause_panel", "parent": "ui", "components": [ { "type": "RectTransform" } ] },
    { "id": "volume_slider", "parent": "pause_panel", "components": [
        { "type": "RectTransform" }, { "type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.3 } ] },
    { "id": "sensitivity_slider", "parent": "pause_panel", "components": [
        { "type": "RectTransform" }, { "type": "Slider", "minValue": 1, "maxValue": 100, "value": 10 } ] },
    { "id": "game_over_panel", "parent": "ui", "active": false, "components": [ { "type": "RectTransform" } ] },
    { "id": "win_panel", "parent": "ui", "active": false, "components": [ { "type": "RectTransform" } ] },
    { "id": "btn_ads", "parent": "ui", "active": false, "components": [ { "type": "RectTransform" } ] },
    { "id": "promo_1", "parent": "ui", "active": false, "components": [ { "type": "RectTransform" } ] },
    { "id": "promo_2", "parent": "ui", "active": false, "components": [ { "type": "RectTransform" } ] }
  ]
})JSON";
};

}  // namespace creak::testing
