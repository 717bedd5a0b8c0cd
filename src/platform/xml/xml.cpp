#include "platform/xml/xml.h"

#include <algorithm>
#include <cstdint>
#include <pugixml.hpp>
#include <sstream>
#include <utility>

namespace platform {

namespace {
pugi::xml_node Node(void* p) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p)); }
void* Raw(pugi::xml_node n) { return n.internal_object(); }
}  // namespace

struct XmlDocument::Impl {
  pugi::xml_document doc;
};

std::string XmlElement::Name() const { return node_ ? Node(node_).name() : ""; }

XmlElement XmlElement::Child(std::string_view name) const {
  if (!node_) return {};
  for (pugi::xml_node c = Node(node_).first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && name == c.name()) return XmlElement(Raw(c));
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
    if (c.type() == pugi::node_element && name == c.name()) out.push_back(XmlElement(Raw(c)));
  return out;
}

std::optional<std::string> XmlElement::Attribute(std::string_view name) const {
  if (!node_) return std::nullopt;
  for (pugi::xml_attribute a = Node(node_).first_attribute(); a; a = a.next_attribute())
    if (name == a.name()) return std::string(a.value());
  return std::nullopt;
}

std::vector<std::string> XmlElement::AttributeNames() const {
  std::vector<std::string> out;
  if (!node_) return out;
  for (pugi::xml_attribute a = Node(node_).first_attribute(); a; a = a.next_attribute()) out.emplace_back(a.name());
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
  std::string n(name);
  pugi::xml_node node = Node(node_);
  pugi::xml_attribute a = node.attribute(n.c_str());
  if (!a) a = node.append_attribute(n.c_str());
  a.set_value(std::string(value).c_str());
}

void XmlElement::SetText(std::string_view text) {
  if (node_) Node(node_).text().set(std::string(text).c_str());
}

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

namespace {

// XML allows tab, line feed, carriage return and U+0020 up, except the
// surrogates and U+FFFE/U+FFFF.
bool IsXmlChar(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// The offset of the first character XML does not allow, raw (a control
// character) or as a reference (&#N; or &#xN;; also refused inside a
// comment or CDATA section, where it would be harmless text); npos when
// there is none. The parser would take "&#0;" and cut the text there, and
// would write a raw control character back as a reference.
size_t BadCharacterReference(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) < 0x20 && !IsXmlChar(static_cast<unsigned char>(text[i])))
      return i;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&' || i + 1 >= text.size() || text[i + 1] != '#') continue;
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
    if (digits > 0 && j < text.size() && text[j] == ';' && !IsXmlChar(static_cast<uint32_t>(value))) return i;
  }
  return std::string_view::npos;
}

}  // namespace

Status XmlDocument::Parse(std::string_view text) {
  if (size_t at = BadCharacterReference(text); at != std::string_view::npos) {
    impl_->doc.reset();
    return Status::Error("XML error at offset " + std::to_string(at) + ": a character XML does not allow");
  }
  // parse_default does not expand external entities or load DTDs.
  // Texts of blanks stay, so a document saves back what it read (the
  // writer indents only elements without texts).
  const unsigned flags = pugi::parse_default | pugi::parse_ws_pcdata;
  pugi::xml_parse_result r = impl_->doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
  if (!r) {
    impl_->doc.reset();
    return Status::Error(std::string("XML error at offset ") + std::to_string(r.offset) + ": " + r.description());
  }
  if (!impl_->doc.document_element()) return Status::Error("XML document has no root element");
  // The parser does not reject repeated attributes; well-formed XML does.
  struct Walker : pugi::xml_tree_walker {
    std::string duplicate;
    bool for_each(pugi::xml_node& node) override {
      for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute())
          if (std::string_view(a.name()) == b.name()) duplicate = a.name();
      return duplicate.empty();
    }
  } walker;
  impl_->doc.traverse(walker);
  if (!walker.duplicate.empty()) {
    impl_->doc.reset();
    return Status::Error("XML error: attribute \"" + walker.duplicate + "\" appears twice");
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
  // Indenting adds blanks to elements that mix texts and elements, which
  // would read back as more text; such a document is written as it is.
  struct MixedFinder : pugi::xml_tree_walker {
    bool mixed = false;
    bool for_each(pugi::xml_node& node) override {
      if (node.type() != pugi::node_element) return true;
      bool text = false, element = false;
      for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        text = text || c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata;
        element = element || c.type() == pugi::node_element;
      }
      mixed = text && element;
      return !mixed;
    }
  } finder;
  impl_->doc.traverse(finder);
  const unsigned flags =
      (finder.mixed ? pugi::format_raw : pugi::format_indent) | pugi::format_no_declaration;
  std::ostringstream ss;
  impl_->doc.save(ss, std::string(indent).c_str(), flags, pugi::encoding_utf8);
  // The writer puts a text's carriage return raw, which reading would turn
  // into a line feed; as a reference it reads back as itself. (Texts are
  // the only place a carriage return can be: attribute values have it
  // escaped, CDATA sections read with line ends normalised.)
  std::string out;
  for (char c : ss.str()) {
    if (c == '\r')
      out += "&#13;";
    else
      out += c;
  }
  return out;
}

}  // namespace platform
