#pragma once
// LC_ALL set for one test; the value before (or its absence) comes back after it.

#include <cstdlib>
#include <optional>
#include <string>

#include <stdlib.h>

namespace testsupport {

class ScopedLocale {
 public:
  explicit ScopedLocale(const char* value) {
    if (const char* before = std::getenv("LC_ALL")) before_ = before;
    ::setenv("LC_ALL", value, 1);
  }
  ~ScopedLocale() {
    if (before_) {
      ::setenv("LC_ALL", before_->c_str(), 1);
    } else {
      ::unsetenv("LC_ALL");
    }
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  std::optional<std::string> before_;
};

}  // namespace testsupport
