#include "platform/nav/nav_module.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_ignore.h"

namespace platform {

void RegisterNavTypes(TypeRegistry& r) {
  r.Add<NavMeshAgent>("NavMeshAgent")
      .Field("speed", &NavMeshAgent::speed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Getter("velocity", [](const NavMeshAgent& a) { return a.velocity(); })
      .Getter("destination", [](const NavMeshAgent& a) { return a.destination(); })
      .Getter("hasPath", [](const NavMeshAgent& a) { return a.hasPath(); })
      .Getter("remainingDistance", [](const NavMeshAgent& a) { return a.remainingDistance(); })
      .Method("SetDestination", &NavMeshAgent::SetDestination)
      .Method("Warp", &NavMeshAgent::Warp)
      .Method("ResetPath", &NavMeshAgent::ResetPath);
  r.Add<NavMeshIgnore>("NavMeshIgnore");
}

void InstallNav(Engine& engine, const PlatformOptions&) {
  if (!engine.Get<NavMesh>()) engine.AddSubsystem(std::make_unique<NavMesh>(engine));
}

}  // namespace platform
