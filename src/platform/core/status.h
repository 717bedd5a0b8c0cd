#pragma once
// Result of an operation whose failure is normal (bad file, missing key).
// Failures carry one human-readable message; nothing throws across the
// engine boundary. A Status cannot be dropped silently: every caller logs
// it, returns it or shows it, or says in a comment why it may be ignored.

#include <string>
#include <utility>

namespace platform {

class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(); }
  static Status Error(std::string message) { return Status(std::move(message)); }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& message() const { return message_; }

 private:
  Status() = default;
  explicit Status(std::string m) : ok_(false), message_(std::move(m)) {}
  bool ok_ = true;
  std::string message_;
};

}  // namespace platform
