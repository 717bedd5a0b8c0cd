#pragma once
// NavMeshIgnore: keeps the colliders of its object and of all its
// descendants out of the navigation mesh (doors, furniture that moves).

#include "platform/core/component.h"

namespace platform {

class NavMeshIgnore : public Component {};

}  // namespace platform
