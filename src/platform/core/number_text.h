#pragma once
// Numbers and booleans as text, the same on every device: nothing here
// reads the process locale, so a phone set to a decimal-comma language
// writes and reads the same files as any other.
//
// Used by the save file and by every other reader of numbers in files and
// arguments. A reader gives nothing for text that is not exactly its form.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// An optional minus sign and one or more decimal digits, nothing else (no
/// plus sign, no spaces). Values outside the 32-bit signed range read as
/// nothing.
std::optional<int> ParseInt32(std::string_view text);

/// The XML Schema float forms: an optional sign, digits with an optional
/// point (at least one digit on one side of it), an optional exponent ("E"
/// or "e", optional sign, digits); or "INF", "+INF", "-INF", "NaN".
/// Surrounding XML whitespace (space, tab, CR, LF) is ignored, as the
/// schema's whitespace rule says. The value is the nearest float; a
/// magnitude beyond the float range reads as an infinity, one below the
/// smallest subnormal as a zero. The caller decides whether it takes
/// infinities and NaN.
std::optional<float> ParseXsdFloat(std::string_view text);

/// "true" or "false" in any mix of case, with surrounding whitespace
/// allowed. "1" and "0" are not booleans.
std::optional<bool> ParseBoolText(std::string_view text);

/// "true" or "false".
inline const char* FormatBoolText(bool value) { return value ? "true" : "false"; }

/// The shortest text of at most 9 significant digits that ParseXsdFloat
/// reads back as the same float. Plain decimal when the decimal exponent is
/// from -4 to 8 ("0.1", "0.0001", "100000000", "-0"); otherwise one digit,
/// an optional fraction, "E", a sign and at least two exponent digits
/// ("1E-05", "3.4028235E+38"). Non-finite values as "INF", "-INF", "NaN".
std::string FormatFloatRoundTrip(float value);

/// Room FormatFloatRoundTrip's text always fits in ("-3.4028235E+38" is the
/// longest form).
inline constexpr size_t kFloatTextMax = 16;
/// The same text written at `out` (room for kFloatTextMax characters, no
/// terminating NUL); returns the end of what was written.
char* FormatFloatRoundTrip(float value, char* out);

}  // namespace platform
