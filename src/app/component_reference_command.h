#pragma once
// `creak --component-reference`: the component reference of every engine
// and game component, the text of docs/components.md.

#include <ostream>

namespace creak {

/// Registers every component type and writes the reference to `out`;
/// returns the exit status (0).
int WriteComponentReference(std::ostream& out);

}  // namespace creak
