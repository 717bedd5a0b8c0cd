#pragma once
// The checked forms behind the quick paths of number_text.h, for tests that
// show both give the same answers.

#include <optional>
#include <string_view>

namespace platform::detail {

/// ParseXsdFloat by checking the schema form character by character before
/// converting; ParseXsdFloat's quick path must agree with it on every text.
std::optional<float> ParseXsdFloatChecked(std::string_view text);

/// FormatFloatRoundTrip from the shortest digits std::to_chars finds, for
/// every value; FormatFloatRoundTrip's quick path must write the same text.
char* FormatFloatRoundTripByDigits(float value, char* out);

}  // namespace platform::detail
