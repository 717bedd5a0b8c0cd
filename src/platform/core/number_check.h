#pragma once
// The one check every number read from outside the program passes (scene
// fields and settings, preferences, services settings, runner arguments):
// finite, within the range of the type it is stored in, and within the
// range its reader declares. Out-of-range numbers are refused, never
// wrapped, saturated or turned into infinity.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/status.h"

namespace platform {

class Value;

/// Closed range a reader accepts for one number.
struct NumberRange {
  double min = -std::numeric_limits<float>::max();
  double max = std::numeric_limits<float>::max();
  bool Contains(double d) const { return d >= min && d <= max; }
  /// "from 0 to 1" style text for messages.
  std::string Describe() const;
};

/// `d` as a float when it is finite and within float's range.
std::optional<float> FiniteFloat(double d);
/// `d` as a 32-bit integer when it is whole and within that range.
std::optional<int32_t> Int32FromNumber(double d);
std::optional<int32_t> Int32FromInteger(int64_t i);

/// Text in the XML Schema float form (see number_text.h) as a finite float;
/// nothing for other text, infinities, NaN and magnitudes beyond floats.
std::optional<float> ParseFiniteFloat(std::string_view text);

/// Reads a number as a finite float within `range` (default: all finite
/// floats). The message says what was expected and what was found.
Status ReadFiniteFloat(const Value& v, float& out, NumberRange range = {});
/// Reads a whole number (an integer, or a number with no fraction) as a
/// 32-bit integer within [min, max].
Status ReadInt32(const Value& v, int32_t& out, int64_t min = std::numeric_limits<int32_t>::min(),
                 int64_t max = std::numeric_limits<int32_t>::max());

}  // namespace platform
