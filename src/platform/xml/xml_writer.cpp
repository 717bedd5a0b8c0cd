#include "platform/xml/xml_writer.h"

namespace platform {

namespace {

void Escape(std::string& out, std::string_view text, bool attribute) {
  for (char c : text) {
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
  for (size_t i = 0; i < open_.size(); ++i) out_ += indent_;
  out_ += '<';
  out_ += name;
  open_.emplace_back(name);
  inStartTag_ = true;
  hasText_ = false;
}

void XmlWriter::Attribute(std::string_view name, std::string_view value) {
  if (!inStartTag_) return;
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
  Escape(out_, value, true);
  out_ += '"';
}

void XmlWriter::Text(std::string_view text) {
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
  hasText_ = false;
}

std::string XmlWriter::Take() {
  while (!open_.empty()) Close();
  std::string text = std::move(out_);
  out_.clear();
  return text;
}

}  // namespace platform
