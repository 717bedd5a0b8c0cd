#pragma once
// DoorSide: what the enemy's door probe needs from the collider object on
// one side of a door. A door's side component (DoorSiders) implements it
// next to its platform::Component base:
//
//   class DoorSiders : public platform::Component, public creak::DoorSide { ... };
//
// The probe finds it with GetComponent<DoorSide>() on the object its ray
// hits, so no registration is needed beyond the side component's own.

namespace creak {

class DoorSide {
 public:
  /// State of the door this side belongs to: 0 closed, 1 open towards side
  /// A, 2 open towards side B; -1 when the side has no door.
  virtual int DoorState() const = 0;
  /// The door still needs its key.
  virtual bool DoorLocked() const = 0;
  /// Removes the door's key lock (the door's UnlockDoor).
  virtual void UnlockDoor() = 0;
  /// Uses the door from this side.
  virtual void InteractWithDoor() = 0;

 protected:
  ~DoorSide() = default;
};

}  // namespace creak
