#pragma once

// What kind of book page a QImage is travels in its text keys, so the kind survives copies,
// queues, the image cache and PNG files. A key counts as set only when its value is exactly "1".

#include <QImage>
#include <QString>

namespace BinaryImageEncoding {

inline constexpr char kNativeBilevel8Key[] = "quendal.bookscan.native_bilevel8";
inline constexpr char kNativeToneKey[] = "quendal.bookscan.native_tone";
inline constexpr char kStandardBinaryKey[] = "quendal.bookscan.standard_binary";
inline constexpr char kStampCompositeKey[] = "quendal.bookscan.stamp_composite";
inline constexpr char kBleachKey[] = "quendal.bookscan.bleach";
inline constexpr char kSolidBinary600Key[] = "quendal.bookscan.solid_binary600";
inline constexpr char kPictureToneKey[] = "quendal.bookscan.picture_tone";
inline constexpr char kFinalSamplingKey[] = "quendal.bookscan.final_sampling";
inline constexpr char kPreserveStampColorsKey[] = "quendal.bookscan.preserve_stamp_colors";
inline constexpr char kDetectedStampsKey[] = "quendal.bookscan.detected_stamps";

// Dots per metre of the page grids: 300, 600 and 2400 dpi.
inline constexpr int kDotsPerMetre300 = 11811;
inline constexpr int kDotsPerMetre2400 = 94488;

bool isKindSet(const QImage& image, const char* key);

// Mono with the table black, white; Grayscale8; RGB888.
bool hasPagePixelFormat(const QImage& image);

// The page as a Mono image (table black, white), or null when it holds any pixel that is not
// pure black or pure white, or when it is a stamp composite.
QImage toPackedBinary(const QImage& image);

// The two pages side by side in one spread that keeps the page kind, or null when the pages
// do not fit one of the page spreads (the caller then composes the spread itself).
QImage composeStampImage(const QImage& left, const QImage& right);

}  // namespace BinaryImageEncoding
