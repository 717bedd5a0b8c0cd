#pragma once
// The component reference (docs/components.md): every registered component
// type with its fields (kind, type, default, unit, limits, note) and the
// operations reached by name, written from the registry alone.
//
// Defaults are read through each field's codec from a component made with
// the type's create function and attached to nothing (component
// constructors have no side effects; computed values are not read). The
// text is the same on every machine: numbers are written in their shortest
// round-trip form, never through the locale or printf.

#include <string>

namespace platform {

class TypeRegistry;

/// Markdown of every type in `registry`, grouped by the folder of the file
/// that declares it (engine folders under src/platform first, then the
/// game's, each by name; types registered without a declaration last), and
/// by name within a folder.
std::string ComponentReferenceMarkdown(const TypeRegistry& registry);

}  // namespace platform
