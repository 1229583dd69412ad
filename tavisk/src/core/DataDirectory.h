#pragma once

#include <string>

namespace tavisk {

// The folder searched first for the device profile and the models; empty means the defaults.
std::string dataDirectory();
// The path without trailing '/' or '\' (a lone separator stays as it is).
std::string trimmedDataDirectory(std::string path);
// Stores the path trimmed.
void setDataDirectory(std::string path);

}  // namespace tavisk
