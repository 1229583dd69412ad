#pragma once

// Tuning switches of the spread engine read from the environment.

#include <optional>

namespace quendal::bookscan::native_spread {

// The variable's value when all of it is a base-10 integer (as strtol reads it, nothing left
// over) within lowest .. highest; nothing otherwise or when it is not set.
std::optional<long> environmentInteger(const char* name, long lowest, long highest);

// Whether the variable is set, to any value.
bool environmentFlag(const char* name);

}  // namespace quendal::bookscan::native_spread
