/*
 * Turns the text attributes of one saved element into typed values for one kind of object. A
 * switch picks the names to read, and a small reader finds and parses each one, keeping the first
 * failure as text. After a failure every further read gives zero or false without searching, so
 * the switch needs no checks between fields and success is tested once at the end.
 */
#include "persistence/saved_values.h"

#include <optional>
#include <string_view>

#include "platform/core/number_check.h"
#include "platform/core/number_text.h"

namespace creak {

namespace {

// Reads one element's attributes by name; the first that is missing or does
// not read stops the reader and is remembered for the log line.
class AttributeReader {
 public:
  // The caller's failure string is also the reader's state: empty means no failure so far.
  // Clearing it here keeps text left from an earlier call from stopping every read.
  AttributeReader(std::span<const platform::XmlAttribute> attributes, std::string& failure)
      : attributes_(attributes), failed_(failure) {
    failed_.clear();
  }
  bool ok() const { return failed_.empty(); }

  float Float(std::string_view name) {
    std::optional<std::string_view> text = Text(name);
    if (!text) return 0;
    // Positions and angles must be finite: an object put at infinity is lost.
    if (std::optional<float> v = platform::ParseFiniteFloat(*text)) return *v;
    Fail(name, *text, "a finite number");
    return 0;
  }
  platform::Vec3 Vector(std::string_view x, std::string_view y, std::string_view z) {
    platform::Vec3 v;
    // Separate statements fix the order x, y, z, so the failure kept is that of the first bad
    // component.
    v.x = Float(x);
    v.y = Float(y);
    v.z = Float(z);
    return v;
  }
  int Int(std::string_view name) {
    std::optional<std::string_view> text = Text(name);
    if (!text) return 0;
    std::optional<int> v = platform::ParseInt32(*text);
    if (v) return *v;
    Fail(name, *text, "an integer");
    return 0;
  }
  bool Bool(std::string_view name) {
    std::optional<std::string_view> text = Text(name);
    if (!text) return false;
    std::optional<bool> v = platform::ParseBoolText(*text);
    if (v) return *v;
    Fail(name, *text, "true or false");
    return false;
  }

 private:
  std::optional<std::string_view> Text(std::string_view name) {
    if (!ok()) return std::nullopt;
    // The attributes are usually read in the order they were written: look
    // from the one after the last found.
    const size_t n = attributes_.size();
    for (size_t k = 0; k < n; ++k) {
      // The search wraps around, so order affects only speed. With 7 attributes and next_ at 5 it
      // visits 5, 6, 0, 1, 2, 3, 4; next_ equal to the count starts at 0.
      size_t i = next_ + k < n ? next_ + k : next_ + k - n;
      const std::string_view have = attributes_[i].name;
      if (have.size() == name.size() && have[0] == name[0] && have == name) {
        next_ = i + 1;
        return attributes_[i].value;
      }
    }
    failed_ = "attribute \"" + std::string(name) + "\" is missing";
    return std::nullopt;
  }
  void Fail(std::string_view name, std::string_view text, const char* expected) {
    failed_ = "attribute \"" + std::string(name) + "\" is \"" + std::string(text) + "\", not " + expected;
  }
  std::span<const platform::XmlAttribute> attributes_;
  size_t next_ = 0;
  std::string& failed_;
};

}  // namespace

// On false, `out` may be partly overwritten, so use it only on true. A door with a good "locked"
// and "state" of "abc" leaves flag set, first and second 0.
bool ReadSavedValues(SaveObjectType kind, std::span<const platform::XmlAttribute> attributes,
                     SavedValues& out, std::string& failure) {
  AttributeReader read(attributes, failure);
  switch (kind) {
    case SaveObjectType::item:
      out.position = read.Vector("x", "y", "z");
      out.angles = read.Vector("rx", "ry", "rz");
      break;
    case SaveObjectType::door:
      out.flag = read.Bool("locked");
      out.first = read.Int("state");
      out.second = read.Int("locks");
      break;
    case SaveObjectType::switchable:
      break;
    case SaveObjectType::puzzle:
      out.position = read.Vector("x", "y", "z");
      out.first = read.Int("puzzleID");
      break;
    case SaveObjectType::locks:
      out.flag = read.Bool("lockState");
      out.position = read.Vector("x", "y", "z");
      out.angles = read.Vector("rx", "ry", "rz");
      break;
    case SaveObjectType::triggerEvent:
      out.flag = read.Bool("state");
      break;
  }
  return read.ok();
}

}  // namespace creak
