// Exported watermark and font functions.

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "imageops/SystemFonts.h"
#include "imageops/Watermark.h"
#include "tavisk/tavisk_watermark.h"

extern "C" {

// The config keeps the text pointer itself, so the caller's string must outlive every use of the
// config.
TAVISK_API tavisk_watermark_config tavisk_create_default_watermark_config(const char* text) {
  tavisk_watermark_config config{};
  config.kind = 0;
  config.text = text;
  config.fontPath = nullptr;
  config.fontSize = 24.0;
  config.color = {255, 255, 255, 255};
  config.semiTransparent = 0;
  config.position = 9;
  config.style = 0;
  config.margin = 20;
  config.imagePath = nullptr;
  config.imageScale = 0.15;
  return config;
}

TAVISK_API tavisk_image* tavisk_watermark_image(const tavisk_image* image,
                                                const tavisk_watermark_config* config) {
  if (config == nullptr) return nullptr;
  // Exceptions must not cross into C callers; those derived from std::exception, such as
  // cv::Exception and std::bad_alloc, become null.
  try {
    return tavisk::watermarkImage(image, *config);
  } catch (const std::exception&) {
    return nullptr;
  }
}

TAVISK_API const char* tavisk_get_default_font_path(void) {
  try {
    return tavisk::defaultFontPath().c_str();
  } catch (const std::exception&) {
    return "";
  }
}

TAVISK_API int tavisk_resolve_font_path(const char* name, char* out, int outSize) {
  if (name == nullptr || out == nullptr || outSize <= 0) return 0;
  // Emptied before the lookup, so a name without a match or an exception still leaves a terminated
  // string.
  out[0] = '\0';
  try {
    const std::optional<std::string> file = tavisk::findFontFile(name);
    if (!file) return 0;
    // One byte is kept for the terminator: with outSize 8, a path of 20 characters is cut to 7.
    // The subtraction cannot wrap because outSize is at least 1 here.
    const size_t length = std::min(file->size(), static_cast<size_t>(outSize) - 1);
    std::memcpy(out, file->data(), length);
    out[length] = '\0';
    return 1;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // extern "C"
