/*
 * Builds a quoted, escaped copy of a text, cutting before escaping so that the limit counts input
 * bytes, not output characters.
 */
#include "platform/core/message_text.h"

#include <cstdio>

namespace platform {

std::string QuoteForMessage(std::string_view text, size_t limit) {
  std::string out = "\"";
  // With limit 80, if the byte at index 80 continues a character, the cut moves back to before
  // that character's first byte.
  size_t shown = text.size() <= limit ? text.size() : limit;
  // Do not end inside a UTF-8 sequence.
  if (shown < text.size())
    while (shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80) --shown;
  for (size_t i = 0; i < shown; ++i) {
    // Unsigned, so UTF-8 bytes above 0x7f are not negative and do not pass for control characters.
    unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace platform
