#pragma once

namespace tavisk {

inline constexpr const char* kVersion = "2.0.0";
inline constexpr const char* kPlatform = "Linux";
inline constexpr const char* kArchitecture = "x64";

}  // namespace tavisk
