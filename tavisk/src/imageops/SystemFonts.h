#pragma once

#include <optional>
#include <string>

namespace tavisk {

// Installed fonts through fontconfig, which stands in for the system's font list.

// The file of the font fontconfig picks for Chinese sans-serif text; empty when none.
const std::string& defaultFontPath();
// The file of the first installed TrueType or OpenType font whose name (family or full name,
// any case) contains `name`; an empty name takes the first font. Fonts are taken in the order
// of their file paths, so the answer does not depend on fontconfig's cache order.
std::optional<std::string> findFontFile(const std::string& name);

}  // namespace tavisk
