#pragma once

#include <cstdint>
#include <vector>

#include "core/Image.h"

namespace tavisk {

// Status codes of the export functions.
inline constexpr int kExportOk = 0;
inline constexpr int kExportBadArgument = -1;
inline constexpr int kExportCannotCreate = -206;
inline constexpr int kExportCannotWrite = -207;
inline constexpr int kExportRasterNoMemory = -212;
inline constexpr int kExportNoMemory = -400;
inline constexpr int kExportBitonalRefused = -401;
inline constexpr int kExportBitonalWriteFailed = -405;

// Describes `image` in `work` the way the exports read it: an unset format follows from the
// channel count and a zero stride means tight rows. False when it fails the image checks.
bool describeExportImage(const tavisk_image* image, tavisk_image& work);
// The same for every entry of a list; false for a null list or any unusable entry.
bool describeExportImages(const tavisk_image* const* images, int count,
                          std::vector<tavisk_image>& work);

// What becomes of the alpha of a BGRA image in a file without (or with) an alpha channel.
enum class AlphaRule { Keep, OverWhite, Drop };

// The components of each exported pixel: 1 for 1-bit and grey rows, 3 for R, G, B, and 4 for
// BGRA kept with its alpha.
int exportComponents(const tavisk_image& image, AlphaRule alpha);
// Row `y` of `image` as the files store it: 1-bit rows as they are, grey, or R, G, B (and A);
// `out` holds a row of exportComponents values (or of (width + 7) / 8 bytes for 1-bit rows).
void exportRow(const tavisk_image& image, int32_t y, AlphaRule alpha, uint8_t* out);

// Tight rows of `image` for PDF and TIFF: 1-bit rows as they are (1 component), grey, or
// R, G, B (and A when keepAlpha; otherwise alpha is composited over white). 0, -212 or -400.
int exportRaster(const tavisk_image& image, bool keepAlpha, std::vector<uint8_t>& out,
                 int& components);

}  // namespace tavisk
