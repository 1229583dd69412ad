#pragma once

// The keys of a parsed JSON object in their written order, for the tests of the run documents.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace quendal::bookscan::native_spread::report_keys {

inline std::vector<std::string> keysOf(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

}  // namespace quendal::bookscan::native_spread::report_keys
