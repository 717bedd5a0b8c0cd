/*
 * Works out what the bot may know of the enemy and keeps it in news_. Observe reads the danger
 * ambience, then tests sight through Sees, then hearing through NearestPlayingSound; sight and
 * hearing write the same position. The per-frame flags start false at each call, while the
 * position and contact times stay until Reset. The danger volume is kept between calls, because a
 * rise shows only by comparing two of them.
 */
#include "bot/senses.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/math/portable_trig.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace creak::bot {

using platform::GameObject;
using platform::Vec3;

namespace {

// Points of the figure looked for, above its feet (metres).
constexpr float kFigureHeights[] = {1.0f, 1.6f, 2.0f};

bool IsOrUnder(const GameObject* hit, const GameObject& obj) {
  for (const platform::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &obj) return true;
  return false;
}

// A sound of `obj` or its children playing, nearest to `from`: its distance.
float NearestPlayingSound(const GameObject& obj, Vec3 from) {
  // Below zero means nothing found yet; it is also the result when no sound plays, so callers must
  // test for it.
  float best = -1;
  auto visit = [&](const GameObject& o, auto& self) -> void {
    for (const auto& c : o.components()) {
      auto* source = dynamic_cast<const platform::AudioSource*>(c.get());
      if (!source || !source->enabled() || !source->isPlaying() || source->volume() <= 0) continue;
      const float d = platform::Distance(o.transform().position(), from);
      if (best < 0 || d < best) best = d;
    }
    for (const platform::Transform* child : o.transform().children())
      if (child->gameObject().activeInHierarchy()) self(child->gameObject(), self);
  };
  visit(obj, visit);
  return best;
}

}  // namespace

void Senses::Reset() {
  news_ = EnemyNews{};
  lastDangerVolume_ = 0;
}

bool Senses::Sees(platform::Engine& engine, GameObject& camera, GameObject& enemy) const {
  const auto* cam = camera.GetComponent<platform::Camera>();
  const float vfov = cam ? cam->fieldOfView : 60.0f;
  const float aspect = engine.app().screenHeight > 0
                           ? static_cast<float>(engine.app().screenWidth) / engine.app().screenHeight
                           : 16.0f / 9.0f;
  const float tanV = std::tan(vfov * 0.5f * platform::kDegToRad);
  const float tanH = tanV * aspect;
  const platform::Transform& ct = camera.transform();
  const Vec3 eye = ct.position();
  const Vec3 fwd = ct.forward(), right = ct.right(), up = ct.up();
  const Vec3 feet = enemy.transform().position();
  // A trigger volume hides nothing.
  const bool triggers = platform::Physics::queriesHitTriggers(engine);
  platform::Physics::SetQueriesHitTriggers(engine, false);
  bool seen = false;
  for (float h : kFigureHeights) {
    const Vec3 p = feet + Vec3{0, h, 0};
    const Vec3 d = p - eye;
    const float z = platform::Dot(d, fwd);
    if (z <= 0.1f) continue;
    // Depth z times the tangent gives half the extent of the view at that depth. With a 60 degree
    // field of view tanV is about 0.577, so at z = 10 a point may lie up to 5.77 m above or below
    // the axis.
    if (std::fabs(platform::Dot(d, right)) > z * tanH || std::fabs(platform::Dot(d, up)) > z * tanV) continue;
    const float dist = d.Length();
    platform::RaycastHit hit;
    // The point counts as reached with no hit, a hit on the enemy or its children, or a hit in the
    // last 0.3 m: for a point 5 m away, an obstacle at 4.8 m still passes.
    if (!platform::Physics::RaycastAsSynced(engine, eye, d, dist, hit) || IsOrUnder(hit.gameObject, enemy) ||
        hit.distance >= dist - 0.3f) {
      seen = true;
      break;
    }
  }
  // The loop leaves by break rather than return so that this restore runs; otherwise later queries
  // on the engine would go on ignoring triggers.
  platform::Physics::SetQueriesHitTriggers(engine, triggers);
  return seen;
}

void Senses::Observe(platform::Engine& engine, double t, GameObject* camera, const GameObject* danger) {
  news_.seenNow = news_.heardNow = news_.spotsPlayer = false;
  if (danger) {
    for (const auto& c : danger->components())
      if (auto* source = dynamic_cast<const platform::AudioSource*>(c.get())) {
        // Going from 0.4 to 0.5 counts as spotted, as does staying at 1.0; staying at 0.5 does
        // not.
        const float v = source->volume();
        // It swells while the enemy sees the player and holds at full while
        // it still does; it fades once it no longer does.
        news_.spotsPlayer =
            v > lastDangerVolume_ + 1e-6f || (v >= 1.0f - 1e-6f && v >= lastDangerVolume_ - 1e-6f);
        lastDangerVolume_ = v;
        break;
      }
  }
  if (news_.spotsPlayer) news_.lastContact = t;
  GameObject* enemy = engine.FindWithTag("Enemy");
  if (!enemy || !enemy->activeInHierarchy() || !camera) return;
  const Vec3 eye = camera->transform().position();
  if (Sees(engine, *camera, *enemy)) {
    news_.seenNow = true;
    news_.known = true;
    news_.position = enemy->transform().position();
    news_.lastContact = t;
  }
  const float heard = NearestPlayingSound(*enemy, eye);
  if (heard >= 0 && heard <= kHearing) {
    news_.heardNow = true;
    news_.known = true;
    news_.position = enemy->transform().position();
    // On the player's own floor (a sound through the floor is no threat);
    // close, it is a contact.
    if (std::fabs(news_.position.y - (eye.y - 1.6f)) < 1.5f) {
      news_.lastHeard = t;
      // A sound 6 m away on this floor sets lastHeard only; at 4 m it is a contact as well.
      if (heard <= kCloseHearing) news_.lastContact = t;
    }
  }
}

}  // namespace creak::bot
