#pragma once
// The values of one "instance" element of a save file, read for the kind of
// the object that takes it, before any of them is put on the object.

#include <span>
#include <string>

#include "persistence/save_object_type.h"
#include "platform/math/vec.h"
#include "platform/xml/xml.h"

namespace creak {

/// What a kind reads: item position and angles; door locked (flag), state
/// (first) and locks (second); puzzle position and puzzleID (first); locks
/// position, angles and lockState (flag); triggerEvent state (flag);
/// switchable nothing.
struct SavedValues {
  platform::Vec3 position;
  platform::Vec3 angles;  // degrees
  bool flag = false;
  int first = 0;
  int second = 0;
};

/// Reads the attributes of `kind` from `attributes` (one element's, in any
/// order) in the order a load reads them. Positions and angles must be
/// finite floats, integers 32-bit, booleans "true"/"false" in any case.
/// Stops at the first missing or unreadable one: false, with `failure`
/// saying which and why.
bool ReadSavedValues(SaveObjectType kind, std::span<const platform::XmlAttribute> attributes,
                     SavedValues& out, std::string& failure);

}  // namespace creak
