/*
 * Finds the objects with an `Enemy` component once for each newly active scene file, disables that
 * component and their audio sources, and keeps references to them. Later calls in the same scene
 * only switch off those found active again.
 */
#include "app/enemy_out.h"

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace creak {

namespace {

void Silence(platform::GameObject& obj) {
  for (const auto& c : obj.components())
    if (auto* source = dynamic_cast<platform::AudioSource*>(c.get())) {
      source->Stop();
      source->SetEnabled(false);
    }
  // Children are covered too, so a sound source placed anywhere below the enemy is stopped.
  for (platform::Transform* child : obj.transform().children()) Silence(child->gameObject());
}

}  // namespace

void EnemyOut::Apply(platform::Engine& engine) {
  const std::string& scene = engine.scenes().activeSceneFile();
  if (scene != scene_) {
    scene_ = scene;
    enemies_.clear();
    for (platform::GameObject* obj : engine.objects())
      if (platform::Component* enemy = obj->GetComponentByTypeName("Enemy")) {
        enemy->SetEnabled(false);
        // Silent too when a respawn switches the object on for a moment.
        Silence(*obj);
        enemies_.push_back(obj->ref());
      }
  }
  // A reference whose object is gone gives null and is passed over.
  for (const platform::ObjectRef& ref : enemies_)
    if (platform::GameObject* obj = ref.Get(); obj && obj->activeSelf()) obj->SetActive(false);
}

}  // namespace creak
