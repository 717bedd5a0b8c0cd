#include "platform/core/component_reference.h"

#include <charconv>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace platform {

namespace {

constexpr const char* kPreamble =
    "# Component reference\n"
    "\n"
    "Every component type that scene files can name: its fields, what they hold\n"
    "by default and the operations that event lists, buttons, clip events,\n"
    "delayed calls and the runner's `call` reach by name. What each component\n"
    "does is described at the top of its header.\n"
    "\n"
    "This file is written from the components' declarations (`CREAK_COMPONENT`\n"
    "in each component's .cpp, see `src/platform/core/component_declaration.h`) by\n"
    "\n"
    "    build/default/creak --component-reference > docs/components.md\n"
    "\n"
    "and a test fails when it differs from what the build writes: do not edit\n"
    "it by hand.\n"
    "\n"
    "Kinds: **field**: set by scene files, dumped; **required**: a field that a\n"
    "scene must set; **state**: run-time state, dumped, refused in scene files;\n"
    "**computed**: worked out by the component when dumped, refused in scene\n"
    "files. Defaults are the dumped values of a component made without a scene\n"
    "(references empty). Units, limits and notes say what content should give\n"
    "a field; the game neither checks nor clamps by them.\n";

std::string NumberText(double d) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, r.ptr);
}

// Table cells and list items stay on one line and keep their pipes.
std::string Cell(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '|')
      out += "\\|";
    else if (c == '\n')
      out += ' ';
    else
      out += c;
  }
  return out;
}

std::string Code(const std::string& text) {
  if (text.find('`') != std::string::npos) return Cell(text);
  return "`" + Cell(text) + "`";
}

std::string FolderOf(const TypeInfo& type) {
  const std::string prefix = "src/";
  if (type.source.compare(0, prefix.size(), prefix) != 0) return "";
  size_t slash = type.source.rfind('/');
  return type.source.substr(prefix.size(), slash - prefix.size());
}

std::string KindText(const FieldInfo& f) {
  if (f.computed) return "computed";
  if (f.readOnly) return "state";
  return f.required ? "required" : "field";
}

std::string LimitsText(const FieldDoc& doc) {
  if (doc.min && doc.max) return NumberText(*doc.min) + " to " + NumberText(*doc.max);
  if (doc.min) return ">= " + NumberText(*doc.min);
  if (doc.max) return "<= " + NumberText(*doc.max);
  return "";
}

std::string Names(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + Code(names[i]);
  return out;
}

void WriteType(std::string& out, const TypeRegistry& registry, const TypeInfo& type) {
  out += "\n### " + type.name + "\n\n";
  if (!type.source.empty()) out += "Declared in `" + type.source + "`.";
  if (!type.bases.empty()) out += " Inherits the fields and operations of " + Names(type.bases) + ".";
  if (!type.create) {
    std::vector<std::string> derived;
    for (const auto& n : registry.Names())
      if (n != type.name && registry.Find(n)->IsA(type.name)) derived.push_back(n);
    out += " Abstract: scenes name the types that inherit it";
    out += derived.empty() ? std::string(".") : " (" + Names(derived) + ").";
  }
  out += "\n\n";

  std::unique_ptr<Component> instance;
  if (type.create) instance = type.create();
  if (type.fields.empty()) {
    out += "No fields.\n";
  } else {
    out += "| field | kind | type | default | unit | limits | note |\n";
    out += "|---|---|---|---|---|---|---|\n";
    for (const auto& f : type.fields) {
      std::string typeText = f.typeText ? f.typeText(registry) : "";
      std::string def = instance && f.get && !f.computed ? Code(f.get(*instance).ToJson()) : "";
      out += "| " + Code(f.name) + " | " + KindText(f) + " | " + Cell(typeText) + " | " + def + " | " +
             Cell(f.doc.unit) + " | " + Cell(LimitsText(f.doc)) + " | " + Cell(f.doc.note) + " |\n";
    }
  }
  out += "\n";
  if (type.methods.empty()) {
    out += "No operations.\n";
    return;
  }
  out += "Operations:\n\n";
  for (const auto& m : type.methods) {
    std::string signature = m.name + "(";
    for (size_t i = 0; i < m.params.size(); ++i) signature += (i ? ", " : "") + m.params[i];
    signature += ")";
    out += "- " + Code(signature);
    if (!m.note.empty()) out += ": " + Cell(m.note);
    out += "\n";
  }
}

}  // namespace

std::string ComponentReferenceMarkdown(const TypeRegistry& registry) {
  // Engine folders, then game folders, then types without a declaration.
  std::map<std::pair<int, std::string>, std::vector<const TypeInfo*>> groups;
  for (const auto& name : registry.Names()) {
    const TypeInfo* type = registry.Find(name);
    std::string folder = FolderOf(*type);
    int rank = folder.empty() ? 2 : folder.compare(0, 9, "platform/") == 0 ? 0 : 1;
    groups[{rank, folder}].push_back(type);
  }
  std::string out = kPreamble;
  for (const auto& [key, types] : groups) {
    const auto& [rank, folder] = key;
    if (rank == 0) out += "\n## Engine: " + folder.substr(9) + " (`src/" + folder + "`)\n";
    if (rank == 1) out += "\n## Game: " + folder + " (`src/" + folder + "`)\n";
    if (rank == 2) out += "\n## Registered without a declaration\n";
    for (const TypeInfo* type : types) WriteType(out, registry, *type);
  }
  return out;
}

}  // namespace platform
