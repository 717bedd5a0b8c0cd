#pragma once
// CollideEvent: a thrown or knocked object that makes a noise when it hits
// something hard enough, and calls the enemy through the EnemyCall on the
// same object. The object also carries a Rigidbody and a collider.
//
// A hit is hard when the contact's relative speed is above 2 m/s (exactly 2
// is not); the sound plays at the object's position. Without an EnemyCall
// on the object the sound still plays.

#include <string>

#include "platform/core/component.h"

namespace creak {

class CollideEvent : public platform::Component {
 public:
  static constexpr float kHardHitSpeed = 2.0f;  // m/s, exclusive

  std::string collideSound;

  void OnCollisionEnter(const platform::Collision& collision) override;
};

}  // namespace creak
