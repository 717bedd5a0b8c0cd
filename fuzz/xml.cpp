// Arbitrary bytes as an XML document: parsing never crashes, a parsed
// document writes back to text that parses again, and after that one
// round (which drops texts of blanks alone, as reading always does) the
// text stays the same.
#include "platform/xml/xml.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::XmlDocument doc;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!doc.Parse(text).ok()) return 0;
  std::string saved = doc.ToString();
  platform::XmlDocument again;
  if (!again.Parse(saved).ok()) __builtin_trap();
  std::string resaved = again.ToString();
  platform::XmlDocument third;
  if (!third.Parse(resaved).ok() || third.ToString() != resaved) __builtin_trap();
  return 0;
}
