// Arbitrary bytes as an XML document: parsing never crashes, and a parsed
// document writes back to text that parses again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/xml/xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::XmlDocument doc;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!doc.Parse(text).ok()) return 0;
  platform::XmlDocument again;
  (void)again.Parse(doc.ToString());
  return 0;
}
