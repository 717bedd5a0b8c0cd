/*
 * Declares a component without fields, told apart by its type alone.
 */
#include "platform/nav/nav_mesh_ignore.h"

#include "platform/core/component_declaration.h"

namespace platform {

CREAK_COMPONENT(NavMeshIgnore) {}

}  // namespace platform
