#pragma once
// Outside text (ids, names, keys) as it may appear in a message or a log
// line: in double quotes, control characters, quotes and backslashes
// escaped, and cut after kMessageTextLimit bytes with the length noted, so
// a hostile id never yields a huge line or raw terminal escapes.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

constexpr size_t kMessageTextLimit = 80;

std::string QuoteForMessage(std::string_view text, size_t limit = kMessageTextLimit);

}  // namespace platform
