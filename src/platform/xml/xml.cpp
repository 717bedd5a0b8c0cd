#include "platform/xml/xml.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>
#include <string>
#include <utility>

namespace platform {

namespace {
pugi::xml_node Node(void* p) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p)); }
void* Raw(pugi::xml_node n) { return n.internal_object(); }

// `a` (NUL-terminated) equals `b`, without measuring `a` first.
bool SameName(const char* a, std::string_view b) {
  for (char c : b)
    if (*a++ != c) return false;
  return *a == 0;
}

// Name texts are short: most fit a small string without allocation.
pugi::xml_attribute Append(pugi::xml_node node, std::string_view name, std::string_view value) {
  pugi::xml_attribute a = node.append_attribute(std::string(name).c_str());
  a.set_value(value.data(), value.size());
  return a;
}

// The name of an attribute that appears twice on one element of `doc`, or
// null. One walk of the tree without recursion; per element one pass over
// its attributes marks a bit per name (from its first and last character
// and length), and only an element where two names share a bit has its
// names compared in pairs.
const char* RepeatedAttribute(const pugi::xml_document& doc) {
  pugi::xml_node node = doc.first_child();
  while (node) {
    uint64_t seen = 0;
    bool clash = false;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
      const char* name = a.name();
      size_t n = std::strlen(name);
      unsigned h = n == 0 ? 0u
                          : static_cast<unsigned char>(name[0]) * 7u +
                                static_cast<unsigned char>(name[n - 1]) * 3u + static_cast<unsigned>(n);
      uint64_t bit = uint64_t{1} << (h & 63u);
      clash = clash || (seen & bit) != 0;
      seen |= bit;
    }
    if (clash)
      for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute())
          if (std::strcmp(a.name(), b.name()) == 0) return a.name();
    // Depth first: the first child, else the next sibling of the nearest
    // ancestor that has one.
    if (pugi::xml_node child = node.first_child()) {
      node = child;
      continue;
    }
    while (node && !node.next_sibling()) node = node.parent();
    if (node) node = node.next_sibling();
  }
  return nullptr;
}

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};
}  // namespace

struct XmlDocument::Impl {
  pugi::xml_document doc;
};

std::string XmlElement::Name() const { return node_ ? Node(node_).name() : ""; }

XmlElement XmlElement::Child(std::string_view name) const {
  if (!node_) return {};
  for (pugi::xml_node c = Node(node_).first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && SameName(c.name(), name)) return XmlElement(Raw(c));
  return {};
}

std::vector<XmlElement> XmlElement::Children() const {
  std::vector<XmlElement> out;
  if (!node_) return out;
  for (pugi::xml_node c = Node(node_).first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) out.push_back(XmlElement(Raw(c)));
  return out;
}

std::vector<XmlElement> XmlElement::Children(std::string_view name) const {
  std::vector<XmlElement> out;
  if (!node_) return out;
  for (pugi::xml_node c = Node(node_).first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && SameName(c.name(), name)) out.push_back(XmlElement(Raw(c)));
  return out;
}

std::optional<std::string> XmlElement::Attribute(std::string_view name) const {
  std::optional<std::string_view> v = AttributeView(name);
  if (!v) return std::nullopt;
  return std::string(*v);
}

std::optional<std::string_view> XmlElement::AttributeView(std::string_view name) const {
  if (!node_) return std::nullopt;
  for (pugi::xml_attribute a = Node(node_).first_attribute(); a; a = a.next_attribute())
    if (SameName(a.name(), name)) return std::string_view(a.value());
  return std::nullopt;
}

std::vector<XmlAttribute> XmlElement::Attributes() const {
  std::vector<XmlAttribute> out;
  Attributes(out);
  return out;
}

void XmlElement::Attributes(std::vector<XmlAttribute>& out) const {
  out.clear();
  AppendAttributes(out);
}

size_t XmlElement::AppendAttributes(std::vector<XmlAttribute>& out) const {
  if (!node_) return 0;
  const size_t before = out.size();
  for (pugi::xml_attribute a = Node(node_).first_attribute(); a; a = a.next_attribute())
    out.push_back({a.name(), a.value()});
  return out.size() - before;
}

std::vector<std::string> XmlElement::AttributeNames() const {
  std::vector<std::string> out;
  if (!node_) return out;
  for (pugi::xml_attribute a = Node(node_).first_attribute(); a; a = a.next_attribute())
    out.emplace_back(a.name());
  return out;
}

std::string XmlElement::Text() const { return node_ ? Node(node_).text().get() : ""; }

XmlElement XmlElement::AppendChild(std::string_view name) {
  if (!node_) return {};
  return XmlElement(Raw(Node(node_).append_child(std::string(name).c_str())));
}

XmlElement XmlElement::AppendCopy(const XmlElement& other) {
  if (!node_ || !other.node_) return {};
  return XmlElement(Raw(Node(node_).append_copy(Node(other.node_))));
}

void XmlElement::SetAttribute(std::string_view name, std::string_view value) {
  if (!node_) return;
  pugi::xml_node node = Node(node_);
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
    if (SameName(a.name(), name)) {
      a.set_value(value.data(), value.size());
      return;
    }
  Append(node, name, value);
}

void XmlElement::AppendAttribute(std::string_view name, std::string_view value) {
  if (node_) Append(Node(node_), name, value);
}

void XmlElement::SetText(std::string_view text) {
  if (node_) Node(node_).text().set(std::string(text).c_str());
}

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

namespace {

// The offset of the first character reference (&#N; or &#xN;) to NUL or
// beyond U+10FFFF, which are no characters at all; npos when there is
// none. The parser would take "&#0;" and cut the text there, so the
// document would not save back the same. (Checked in comments and CDATA
// sections too, where such text would be harmless.)
size_t NoCharacterReference(std::string_view text) {
  for (size_t i = text.find("&#"); i != std::string_view::npos; i = text.find("&#", i + 1)) {
    size_t j = i + 2;
    bool hex = j < text.size() && text[j] == 'x';
    if (hex) ++j;
    uint64_t value = 0;
    size_t digits = 0;
    for (; j < text.size(); ++j, ++digits) {
      char c = text[j];
      int d = c >= '0' && c <= '9'          ? c - '0'
              : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
              : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                            : -1;
      if (d < 0) break;
      value = std::min<uint64_t>(value * (hex ? 16 : 10) + static_cast<uint64_t>(d), 0x110000);
    }
    if (digits > 0 && j < text.size() && text[j] == ';' && (value == 0 || value > 0x10FFFF)) return i;
  }
  return std::string_view::npos;
}

}  // namespace

Status XmlDocument::Parse(std::string_view text) {
  if (size_t at = NoCharacterReference(text); at != std::string_view::npos) {
    impl_->doc.reset();
    return Status::Error("XML error at offset " + std::to_string(at) + ": a reference to no character");
  }
  // parse_default does not expand external entities or load DTDs.
  pugi::xml_parse_result r =
      impl_->doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r) {
    impl_->doc.reset();
    return Status::Error(std::string("XML error at offset ") + std::to_string(r.offset) + ": " +
                         r.description());
  }
  if (!impl_->doc.document_element()) return Status::Error("XML document has no root element");
  // The parser does not reject repeated attributes; well-formed XML does.
  if (const char* repeated = RepeatedAttribute(impl_->doc)) {
    std::string name = repeated;
    impl_->doc.reset();
    return Status::Error("XML error: attribute \"" + name + "\" appears twice");
  }
  return Status::Ok();
}

XmlElement XmlDocument::Root() const {
  pugi::xml_node r = impl_->doc.document_element();
  return r ? XmlElement(Raw(r)) : XmlElement();
}

XmlElement XmlDocument::CreateRoot(std::string_view name) {
  impl_->doc.reset();
  return XmlElement(Raw(impl_->doc.append_child(std::string(name).c_str())));
}

std::string XmlDocument::ToString(std::string_view indent) const {
  StringWriter writer;
  impl_->doc.save(writer, std::string(indent).c_str(), pugi::format_indent | pugi::format_no_declaration,
                  pugi::encoding_utf8);
  // The writer puts a text's carriage return raw, which reading would turn
  // into a line feed; as a reference it reads back as itself. (Texts are
  // the only place one can be: attribute values have it escaped, and CDATA
  // sections read with line ends normalised.)
  if (writer.out.find('\r') == std::string::npos) return std::move(writer.out);
  std::string out;
  for (char c : writer.out) {
    if (c == '\r')
      out += "&#13;";
    else
      out += c;
  }
  return out;
}

}  // namespace platform
