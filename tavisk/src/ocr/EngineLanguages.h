#pragma once

// The languages text of an OCR request: one engine language name, or several separated by commas.

#include <cstdint>
#include <string>
#include <vector>

namespace tavisk {

// The names, each without leading and trailing spaces, empty pieces dropped.
std::vector<std::string> splitLanguages(const std::string& languages);

// The scripts the text names, as the engine's script mask bits (2 when it names none).
int32_t scriptMaskForLanguages(const std::string& languages);

}  // namespace tavisk
