#pragma once
// Writes XML text as it is built, without a document in memory: the same
// layout as XmlDocument::ToString (no declaration, one element per line,
// indented, "<a b=\"1\" />" for an element without content, a text alone on
// the element's line). For files written often and whole, such as saves.
//
//   XmlWriter w;
//   w.Open("gen");
//   w.Open("instance"); w.Attribute("id", "7"); w.Close();
//   w.Open("lifes"); w.Text("3"); w.Close();
//   w.Close();
//   std::string text = w.Take();
//
// Attributes belong to the element opened last and must come before its
// text or children. Names are written as given (they must be XML names);
// attribute values and texts are escaped.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class XmlWriter {
 public:
  explicit XmlWriter(std::string_view indent = "  ") : indent_(indent) {}

  void Open(std::string_view name);
  void Attribute(std::string_view name, std::string_view value);
  /// A decimal integer ("-12").
  void Attribute(std::string_view name, int value);
  /// A float in FormatFloatRoundTrip's form ("0.1", "1E-05").
  void FloatAttribute(std::string_view name, float value);
  /// Room for `bytes` of text in all, so a large document grows its buffer
  /// once.
  void Reserve(size_t bytes) { out_.reserve(bytes); }
  /// Bytes of text written so far.
  size_t size() const { return out_.size(); }
  /// The element's text; it then takes no children.
  void Text(std::string_view text);
  /// Ends the element opened last.
  void Close();
  /// The text so far (every element closed), leaving the writer empty.
  std::string Take();

 private:
  void EndStartTag();
  void AttributeName(std::string_view name);
  std::string indent_;
  std::string out_;
  std::vector<std::string> open_;
  bool inStartTag_ = false;  // "<name attr..." written, ">" not yet
  bool hasText_ = false;     // the innermost element got a text
};

}  // namespace platform
