#pragma once

// The text on a page is too weak to carry a surface: the page driver retries such a page on its
// physical surface, where every other solver failure is an ordinary stage failure.

#include <stdexcept>
#include <string>

class SurfaceEvidenceError : public std::runtime_error {
 public:
  explicit SurfaceEvidenceError(const std::string& message) : std::runtime_error(message) {}
};
