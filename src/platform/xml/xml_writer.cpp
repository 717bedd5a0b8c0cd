/*
 * Builds XML by appending to one string, steered by a stack of open element names and two flags.
 * Open leaves its start tag unfinished so that attributes can still join it; the next Open, Text
 * or Close finishes it. Close then picks the ending from the flags: self-closed, directly after a
 * text, or on an indented line of its own after children.
 */
#include "platform/xml/xml_writer.h"

#include <charconv>

#include "platform/core/number_text.h"

namespace platform {

namespace {

// XML parsers turn a raw carriage return into a line feed, and raw tabs or line feeds in an
// attribute into spaces. Escaping them lets such characters survive a read back.
bool NeedsEscape(char c, bool attribute) {
  return c == '&' || c == '<' || c == '>' || c == '\r' || (attribute && (c == '"' || c == '\n' || c == '\t'));
}

void Escape(std::string& out, std::string_view text, bool attribute) {
  // Most texts (numbers, names) need nothing escaped: copy the run before
  // the first character that does in one go.
  size_t plain = 0;
  while (plain < text.size() && !NeedsEscape(text[plain], attribute)) ++plain;
  out.append(text.data(), plain);
  for (char c : text.substr(plain)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        if (attribute)
          out += "&quot;";
        else
          out += c;
        break;
      case '\n':
        if (attribute)
          out += "&#10;";
        else
          out += c;
        break;
      case '\r':
        out += "&#13;";
        break;
      case '\t':
        if (attribute)
          out += "&#9;";
        else
          out += c;
        break;
      default:
        out += c;
    }
  }
}

}  // namespace

void XmlWriter::EndStartTag() {
  if (!inStartTag_) return;
  out_ += '>';
  inStartTag_ = false;
}

void XmlWriter::Open(std::string_view name) {
  if (inStartTag_) {
    out_ += ">\n";
    inStartTag_ = false;
  }
  // The new name is not on the stack yet, so its size is the number of ancestors: a root gets no
  // indent, its child gets one.
  for (size_t i = 0; i < open_.size(); ++i) out_ += indent_;
  out_ += '<';
  out_ += name;
  open_.emplace_back(name);
  inStartTag_ = true;
  hasText_ = false;
}

void XmlWriter::AttributeName(std::string_view name) {
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
}

void XmlWriter::Attribute(std::string_view name, std::string_view value) {
  if (!inStartTag_) return;
  AttributeName(name);
  Escape(out_, value, true);
  out_ += '"';
}

void XmlWriter::Attribute(std::string_view name, int value) {
  if (!inStartTag_) return;
  AttributeName(name);
  // The longest 32-bit value, "-2147483648", takes 11 characters. to_chars writes no terminator,
  // so the append ends at the pointer it returns.
  char buf[16];
  out_.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
  out_ += '"';
}

void XmlWriter::FloatAttribute(std::string_view name, float value) {
  if (!inStartTag_) return;
  AttributeName(name);
  char buf[kFloatTextMax];
  out_.append(buf, FormatFloatRoundTrip(value, buf));
  out_ += '"';
}

void XmlWriter::Text(std::string_view text) {
  // A second text, or one after a child, is dropped because the start tag is already finished.
  if (!inStartTag_) return;
  EndStartTag();
  Escape(out_, text, false);
  hasText_ = true;
}

void XmlWriter::Close() {
  if (open_.empty()) return;
  if (inStartTag_) {
    out_ += " />\n";
    inStartTag_ = false;
  } else {
    if (!hasText_)
      for (size_t i = 1; i < open_.size(); ++i) out_ += indent_;
    out_ += "</";
    out_ += open_.back();
    out_ += ">\n";
  }
  open_.pop_back();
  // The element now innermost has just had a child, so its own end tag must go on an indented
  // line.
  hasText_ = false;
}

std::string XmlWriter::Take() {
  while (!open_.empty()) Close();
  std::string text = std::move(out_);
  // A moved-from string holds unspecified content, so it is cleared before the writer is used
  // again.
  out_.clear();
  return text;
}

}  // namespace platform
