#pragma once
// An engine facility with a part in the frame (physics, navigation,
// animation, audio, UI, drawing). Subsystems are added to the Engine before
// the first scene loads; each hook runs on the main thread at the point of
// the frame given here.

namespace platform {

class Engine;

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  /// After the virtual input's edges for this frame (UI pointer routing).
  virtual void OnInput(Engine&) {}
  /// One fixed step of `dt` seconds; may run 0..maxFixedStepsPerFrame times.
  virtual void FixedStep(Engine&, float /*dt*/) {}
  /// After every fixed step of this frame: deliver recorded contacts.
  virtual void AfterFixedSteps(Engine&) {}
  /// After Update, before sequences resume (navigation agents).
  virtual void AfterUpdate(Engine&, float /*dt*/) {}
  /// Animation sampling and animation events.
  virtual void Animate(Engine&, float /*dt*/) {}
  /// The animator look-at pass.
  virtual void LookAtPass(Engine&) {}
  /// Drawing, after LateUpdate.
  virtual void Draw(Engine&) {}
  /// After a scene's objects were created and activated (nav mesh build).
  virtual void OnSceneLoaded(Engine&) {}
  /// Before the objects of the previous scene are destroyed.
  virtual void OnSceneUnloading(Engine&) {}
};

}  // namespace platform
