/*
 * Reads environment variables as range-checked integers or as plain presence flags.
 */
#include "bookscan/native/spread/EnvironmentSettings.h"

#include <cerrno>
#include <cstdlib>

namespace quendal::bookscan::native_spread {

std::optional<long> environmentInteger(const char* name, long lowest, long highest) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return std::nullopt;
  char* end = nullptr;
  // strtol reports overflow through errno and does not reset it, so a value left by an earlier
  // call would reject a good number.
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || value < lowest || value > highest) return std::nullopt;
  return value;
}

bool environmentFlag(const char* name) { return std::getenv(name) != nullptr; }

}  // namespace quendal::bookscan::native_spread
