#pragma once
// XML documents: parse text, walk elements and attributes by name, build
// elements with attributes, write indented text. Parse errors come back as
// a Status with the reason and offset. Documents never resolve external
// entities.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/status.h"

namespace platform {

class XmlDocument;

/// One attribute's name and value; views valid while the document lives and
/// the attribute is not changed.
struct XmlAttribute {
  std::string_view name;
  std::string_view value;
};

/// A lightweight handle to an element of an XmlDocument; valid while the
/// document lives. A default handle is empty (operator bool false).
class XmlElement {
 public:
  XmlElement() = default;
  explicit operator bool() const { return node_ != nullptr; }
  /// The same element of the same document (or both empty).
  bool operator==(const XmlElement& other) const { return node_ == other.node_; }
  std::string Name() const;
  /// First child element with that name, or an empty handle.
  XmlElement Child(std::string_view name) const;
  /// Child elements, all or those with that name, in document order.
  std::vector<XmlElement> Children() const;
  std::vector<XmlElement> Children(std::string_view name) const;
  std::optional<std::string> Attribute(std::string_view name) const;
  /// The same without a copy: the text stays valid while the document lives
  /// and the attribute is not changed.
  std::optional<std::string_view> AttributeView(std::string_view name) const;
  /// Every attribute in document order.
  std::vector<XmlAttribute> Attributes() const;
  /// The same into `out` (cleared first), so a caller can reuse its buffer.
  void Attributes(std::vector<XmlAttribute>& out) const;
  /// The same appended to `out`; returns how many were appended.
  size_t AppendAttributes(std::vector<XmlAttribute>& out) const;
  /// Attribute names in document order.
  std::vector<std::string> AttributeNames() const;
  /// Concatenated text content of the element.
  std::string Text() const;

  XmlElement AppendChild(std::string_view name);
  /// Appends an already built element (deep copy) as last child.
  XmlElement AppendCopy(const XmlElement& other);
  void SetAttribute(std::string_view name, std::string_view value);
  /// Adds an attribute after the others without looking for one of the same
  /// name (for building new elements; a repeated name makes the text
  /// unreadable).
  void AppendAttribute(std::string_view name, std::string_view value);
  void SetText(std::string_view text);

 private:
  friend class XmlDocument;
  explicit XmlElement(void* node) : node_(node) {}
  void* node_ = nullptr;
};

class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;

  /// Replaces the content with the parsed text.
  Status Parse(std::string_view text);
  /// The root element (first element child of the document), or empty.
  XmlElement Root() const;
  /// Replaces the content with a single new root element.
  XmlElement CreateRoot(std::string_view name);
  /// Indented text, one element per line, no XML declaration.
  std::string ToString(std::string_view indent = "  ") const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
