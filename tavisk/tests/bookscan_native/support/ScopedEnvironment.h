#pragma once

// Sets or clears an environment variable for a test's lifetime, then puts back what was there.

#include <cstdlib>
#include <optional>
#include <string>

namespace quendal::bookscan::testing {

class ScopedEnvironment {
 public:
  // A null value clears the variable.
  ScopedEnvironment(const char* name, const char* value) : variable(name) {
    if (const char* old = std::getenv(name)) previous = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (previous)
      setenv(variable, previous->c_str(), 1);
    else
      unsetenv(variable);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* variable;
  std::optional<std::string> previous;
};

}  // namespace quendal::bookscan::testing
