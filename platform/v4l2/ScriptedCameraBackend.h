#pragma once

// A test facility for end-to-end runs of the real programs: when TAVISK_FAKE_CAMERA names a
// folder of JPEG or PNG files, the video layer lists one more USB capture device, "Scripted
// Camera" (vendor 0c45, product 636d, a supported model), beside the real ones. Its preview
// loops over the folder's images in file-name order at 15 frames a second, at the images' own
// size (the first image's size; other sizes are offered as further media types, and an image
// of another size is scaled to the chosen one). A capture returns the current image. Without
// the variable, or with a folder holding no readable image, nothing changes.

#include <memory>
#include <string>

#include "v4l2/VideoCapture.h"

namespace tavisk::platform {

inline constexpr const char* kScriptedCameraVariable = "TAVISK_FAKE_CAMERA";
inline constexpr const char* kScriptedCameraName = "Scripted Camera";
inline constexpr uint16_t kScriptedCameraVendor = 0x0c45;
inline constexpr uint16_t kScriptedCameraProduct = 0x636d;
inline constexpr uint32_t kScriptedCameraFps = 15;

// `inner` lists and opens every other device.
std::shared_ptr<VideoBackend> makeScriptedCameraBackend(const std::string& folder,
                                                        std::shared_ptr<VideoBackend> inner);

}  // namespace tavisk::platform
