#pragma once

// The texts of the errors a call throws; empty when it throws none.

#include <functional>
#include <stdexcept>
#include <string>

namespace tavisk::testing {

inline std::string refusal(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "";
}

inline std::string failure(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

}  // namespace tavisk::testing
